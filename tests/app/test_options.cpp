// The client's command line: its own options plus the runner's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script.h"
#include "client/Bench.h"
#include "client/ClientOptions.h"
#include "client/FrameStats.h"

namespace app {
namespace {

// Takes the list by value, so putting the program name in front, where argv[0] belongs, leaves the
// caller's list as it was.
bool Parse(std::vector<const char*> args, ClientOptions& o, std::string& error) {
  args.insert(args.begin(), "savanna");
  return ParseClientOptions(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(ClientOptions, ScreenshotAndWindowOptions) {
  ClientOptions o;
  std::string e;
  ASSERT_TRUE(Parse({"--screenshot", "a.png", "--after", "2.5", "--size", "1920x1080", "--mute"}, o, e)) << e;
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_FLOAT_EQ(o.after, 2.5f);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_TRUE(o.mute);
}

TEST(ClientOptions, TheRunnersOptionsPassThrough) {
  ClientOptions o;
  std::string e;
  ASSERT_TRUE(Parse({"--career", "3", "--seed", "9", "--profile", "/tmp/p", "--script", "s.txt", "--after", "1"}, o, e)) << e;
  EXPECT_EQ(o.sim.career, 3);
  EXPECT_EQ(o.sim.StartScene(), 2);
  EXPECT_EQ(o.sim.seed, 9u);
  EXPECT_TRUE(o.profileGiven);
  EXPECT_EQ(o.sim.script, "s.txt");
  // A fresh object, so profileGiven can only be false because --profile was absent, not because an
  // earlier parse was overwritten.
  ClientOptions f;
  ASSERT_TRUE(Parse({"--free"}, f, e));
  EXPECT_TRUE(f.sim.freeMode);
  EXPECT_FALSE(f.profileGiven);
}

// A refusal must also say which option caused it: a value of the wrong kind, a missing value, a
// well-formed size or scene that is not accepted, and an unknown option.
TEST(ClientOptions, BadValuesNameTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  const std::vector<Case> cases = {{{"--after", "soon"}, "--after"},
                                   {{"--after"}, "--after"},
                                   {{"--size", "100x100"}, "--size"},
                                   {{"--size", "wide"}, "--size"},
                                   {{"--scene", "7"}, "--scene"},
                                   {{"--bogus"}, "--bogus"}};
  for (const Case& c : cases) {
    ClientOptions o;
    std::string e;
    EXPECT_FALSE(Parse(c.args, o, e));
    EXPECT_NE(e.find(c.mentions), std::string::npos) << e;
  }
}

TEST(FrameStats, SplitsTimeAndSkipsWarmUp) {
  FrameStats s;
  s.Add({100, 100, 100, 100});  // a slow first frame
  for (int i = 0; i < 9; ++i) s.Add({4, 8, 2, 2});
  // Skipping one frame leaves nine of 4 + 8 + 2 + 2 = 16 ms, hence 1000 / 16 = 62.5 fps. With
  // nothing skipped, the slow frame's 400 ms is the top percentile.
  FrameSample m = s.Mean(1);
  EXPECT_DOUBLE_EQ(m.Total(), 16.0);
  EXPECT_DOUBLE_EQ(s.PercentileTotal(100, 0), 400.0);
  EXPECT_NE(s.Report(1).find("fps 62.5"), std::string::npos) << s.Report(1);
}

TEST(FrameStats, ReportsTheSpreadOfWholeFrames) {
  FrameStats s;
  s.Add({500, 0, 0, 0});  // warm-up, skipped
  // 100 frames of 1..100 ms: the ranks fall on known frames.
  for (int i = 1; i <= 100; ++i) s.Add({static_cast<double>(i) * 0.25, static_cast<double>(i) * 0.75, 0, 0});
  const FrameSummary sum = s.Summarize(1);
  EXPECT_EQ(sum.frames, 100u);
  // A rank of p * 99 rounded to the nearest index fits all three: 49.5 gives index 50, which holds
  // 51 ms; 94.05 gives 94, holding 95; 98.01 gives 98, holding 99.
  EXPECT_DOUBLE_EQ(sum.p50, 51.0);
  EXPECT_DOUBLE_EQ(sum.p95, 95.0);
  EXPECT_DOUBLE_EQ(sum.p99, 99.0);
  EXPECT_DOUBLE_EQ(sum.max, 100.0);
  EXPECT_DOUBLE_EQ(sum.mean.logic, 50.5 * 0.25);
  const std::string r = s.Report(1);
  // The part means are 12.625 and 37.875, ties at two decimals, so only the digits before the
  // rounded one are matched.
  for (const char* part : {"p50 51.00", "p95 95.00", "p99 99.00", "max 100.00", "logic 12.6", "world 37.8"})
    EXPECT_NE(r.find(part), std::string::npos) << part << " in " << r;
  EXPECT_EQ(FrameStats().Summarize().frames, 0u);

  // Split frames (which wait between the parts) give the parts; the others
  // give fps and the spread.
  FrameStats mixed;
  // Each kind of frame is constant, so the results don't depend on how many leading frames the
  // default skips. Averaging both kinds would give world 5 and ui 7, and a p99 over both would be
  // 15.
  for (int i = 0; i < 10; ++i) {
    mixed.Add({1, 10, 3, 1, true});  // 15 ms, parts exact
    mixed.Add({1, 0, 11, 0, false}); // 12 ms as played
  }
  const FrameSummary m = mixed.Summarize();
  EXPECT_DOUBLE_EQ(m.mean.world, 10.0);
  EXPECT_DOUBLE_EQ(m.mean.ui, 3.0);
  EXPECT_DOUBLE_EQ(m.p99, 12.0);
  EXPECT_DOUBLE_EQ(m.fps, 1000.0 / 12.0);
  // Position 0 means the empty report begins with this text.
  EXPECT_EQ(FrameStats().Report().find("frames 0"), 0u);
}

// Every benchmark row must run as written: its options parse, its script
// parses, it lasts long enough to measure and never touches the player's
// window settings (vsync off, no sound).
TEST(Bench, EveryRowParsesAndRunsAFixedMeasuredStretch) {
  // Keeps the loop below from passing on an empty table.
  ASSERT_GE(BenchRows().size(), 5u);
  for (const BenchRow& row : BenchRows()) {
    std::vector<std::string> args = BenchRowArgs(row, "savanna");
    // These pointers borrow from the strings in args, which must stay alive and unchanged until
    // parsing is done.
    std::vector<const char*> raw;
    for (const std::string& a : args) raw.push_back(a.c_str());
    ClientOptions o;
    std::string e;
    ASSERT_TRUE(ParseClientOptions(static_cast<int>(raw.size()), raw.data(), o, e)) << row.name << ": " << e;
    EXPECT_FALSE(o.vsync) << row.name;
    EXPECT_TRUE(o.mute) << row.name;
    // Must stop here when unset, as the next check dereferences it.
    ASSERT_TRUE(o.sim.seconds) << row.name;
    EXPECT_GE(*o.sim.seconds, 5.0) << row.name;
    sim::Script script;
    EXPECT_TRUE(sim::ParseScript(row.script, script, e)) << row.name << ": " << e;
    // Compares addresses: the lookup must return the table's own element, and a second row with
    // the same name would fail here.
    EXPECT_EQ(FindBenchRow(row.name), &row);
  }
  EXPECT_EQ(FindBenchRow("nosuch"), nullptr);
}

}  // namespace
}  // namespace app
