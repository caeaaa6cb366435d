// Levels played in the client itself, under a virtual X server, and their
// replays: played back headless they end the same way at the same time with
// the same kills and coins, also from a real-time run whose frames last as
// long as the machine took; and the client shows a replay when asked.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ClientRun.h"
#include "Runner.h"
#include "core/Json.h"
#include "replay/Codec.h"
#include "scenarios/replay_fixture.h"

namespace {

using namespace client_test;
using replay_test::ReplaysIn;

rt::Json ReadJson(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return rt::Json::parse(s.str(), nullptr, false);
}

// The time of the first line of a dump's log that ends with `text`; -1 if none.
double LoggedAt(const rt::Json& dump, const std::string& text) {
  for (const rt::Json& l : dump["log"]) {
    const std::string line = l.get<std::string>();
    if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
      return std::stod(line.substr(1));
  }
  return -1;
}

class ClientReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!x_.Start(why)) GTEST_SKIP() << why;
    dir_ = TempDir("savanna-replay");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Script(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  // Plays the replay headless; the script's "DIR/" is the test's folder.
  int Replay(const std::string& file, const std::string& script, std::string& out) {
    std::istringstream in(replay_test::WithDir(script, dir_.string()));
    sim::RunSetup setup;
    setup.input = &in;
    std::ostringstream o, e;
    const int status = sim::RunMain({"--replay", file, "--script", "-"}, o, e, setup);
    out = o.str() + e.str();
    return status;
  }
  VirtualDisplay x_;
  fs::path dir_;
};

TEST_F(ClientReplay, ALevelPlayedToItsEndInTheClientEndsTheSameWayWhenItsReplayRunsHeadless) {
  const std::string script = Script("win.txt", replay_test::WithDir(replay_test::kPlayCareerFive, dir_.string()));
  const fs::path profile = dir_ / "profile";
  ASSERT_EQ(RunClient(x_.display(), {"--career", "5", "--set-int", "lvlunlock=5", "--script", script, "--screenshot",
                                     (dir_ / "end.png").string(), "--after", "110", "--profile", profile.string(),
                                     "--mute"}),
            0);
  const rt::Json panel = ReadJson(dir_ / "panel.json");
  ASSERT_TRUE(panel.is_object());
  const std::vector<std::string> files = ReplaysIn(profile / "replays");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find("career05_"), std::string::npos);
  EXPECT_NE(files[0].find("_" + replay_test::Outcome(panel) + ".svr"), std::string::npos) << files[0];
  EXPECT_EQ(ReplaysIn(profile / "replays" / "kept").size(), 1u) << "the panel's button keeps it";

  std::string out;
  char dump[96];
  // The client runs its script once the coming frame's time is counted, the
  // runner before: the state the client dumped at T is the runner's at T - 1/60.
  std::snprintf(dump, sizeof dump, "at %.9f dump DIR/again.json\n", panel["time"].get<double>() - 1.5 / 60);
  ASSERT_EQ(Replay(files[0], dump, out), 0) << out;
  const rt::Json again = ReadJson(dir_ / "again.json");
  const double end = LoggedAt(panel, "EVENT GameOver Mode-Career-level:5");
  ASSERT_GT(end, 0);
  EXPECT_DOUBLE_EQ(LoggedAt(again, "EVENT GameOver Mode-Career-level:5"), end);
  EXPECT_EQ(again["session"], panel["session"]);
  EXPECT_GE(again["session"]["enemyKilled"].get<int>(), 2);
  EXPECT_EQ(again["prefs"]["Coins"], panel["prefs"]["Coins"]);
  EXPECT_EQ(again["prefs"]["Xp"], panel["prefs"]["Xp"]);
  EXPECT_EQ(again["lion"], panel["lion"]);

  // And the client shows it.
  const fs::path shot = dir_ / "watch.png";
  EXPECT_EQ(RunClient(x_.display(), {"--replay", files[0], "--screenshot", shot.string(), "--after", "3", "--mute"}), 0);
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ClientReplay, ARealTimeRunWithUnevenFramesReproducesInTheRunner) {
  const std::string script = Script("fight.txt",
                                    "at 1 every 0.25 press _Next_Skip for 3\n"
                                    "at 1 until /timer/running == true within 30\n"
                                    "at 1 steer animal 0\n"
                                    "at 1 every 1.05 press Attack for 100\n"
                                    "at 1 axis Mouse X 0.4\n");
  const fs::path profile = dir_ / "profile";
  ASSERT_EQ(RunClient(x_.display(), {"--career", "5", "--script", script, "--seconds", "24", "--dump",
                                     (dir_ / "client.json").string(), "--profile", profile.string(), "--mute",
                                     "--no-vsync"}),
            0);
  const std::vector<std::string> files = ReplaysIn(profile / "replays");
  ASSERT_EQ(files.size(), 1u);
  sim::replay::Replay r;
  std::string error;
  ASSERT_TRUE(sim::replay::ReadFile(files[0], r, error)) << error;
  EXPECT_EQ(r.end, sim::replay::End::Quit);
  std::set<float> lengths;
  for (const sim::replay::Frame& f : r.frames) lengths.insert(f.dt);
  EXPECT_GT(lengths.size(), 20u) << "a real-time run's frames are uneven";

  std::ostringstream o, e;
  ASSERT_EQ(sim::RunMain({"--replay", files[0], "--dump", (dir_ / "again.json").string()}, o, e), 0) << e.str();
  const rt::Json client = ReadJson(dir_ / "client.json");
  const rt::Json again = ReadJson(dir_ / "again.json");
  ASSERT_TRUE(client.is_object() && again.is_object());
  EXPECT_DOUBLE_EQ(again["time"].get<double>(), client["time"].get<double>());
  EXPECT_EQ(again["session"], client["session"]);
  EXPECT_EQ(again["lion"], client["lion"]);
  EXPECT_EQ(again["enemies"], client["enemies"]);
  EXPECT_EQ(again["camera"], client["camera"]);
}

}  // namespace
