// The bot of `savanna-sim --autoplay` plays every career level with the
// starting lion and wins it: the proof that each level can be won as it is
// authored. Its report line carries figures that agree with one another.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "Runner.h"

namespace {

struct Report {
  int status = -1;
  std::string out, err;
};

Report Autoplay(std::vector<std::string> args) {
  args.insert(args.begin(), {"--autoplay", "--report", "--set-int", "SimbaLevel=1"});
  std::ostringstream out, err;
  Report r;
  r.status = sim::RunMain(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

class AutoplayCareer : public testing::TestWithParam<int> {};

TEST_P(AutoplayCareer, TheBotWinsTheLevelWithTheStartingLion) {
  const int level = GetParam();
  const Report r = Autoplay({"--career", std::to_string(level), "--seed", "1"});
  // level  5  won    62.3 s  clock  31%  health  85/100 ( 85%)  damage   40  kills  3
  static const std::regex line(
      R"(level +(\d+) +(won|lost|stuck) +([\d.]+) s +clock +(-|\d+%) +health +(\d+)/(\d+) +\( *\d+%\) +damage +(\d+) +kills +(\d+))");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, line)) << r.out << r.err;
  EXPECT_EQ(std::stoi(m[1]), level);
  EXPECT_EQ(m[2], "won") << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("won 1 of 1"), std::string::npos) << r.out;

  const int health = std::stoi(m[5]), maxHealth = std::stoi(m[6]), damage = std::stoi(m[7]), kills = std::stoi(m[8]);
  EXPECT_GT(health, 0);
  EXPECT_LE(health, maxHealth);
  // Eating heals, so the damage is at least what is missing at the end.
  EXPECT_GE(damage + 1, maxHealth - health);
  if (level == 1) {
    EXPECT_EQ(m[4], "-");  // the tutorial has no clock
  } else {
    const int clock = std::stoi(m[4]);
    EXPECT_GT(clock, 0);
    EXPECT_LT(clock, 100);
    EXPECT_GT(kills, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutoplayCareer, testing::Range(1, 21),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(Autoplay, WithoutReportTheTraceRunsAndTheLevelLineEndsIt) {
  std::ostringstream out, err;
  const int status = sim::RunMain({"--autoplay", "--career", "2"}, out, err);
  EXPECT_EQ(status, 0) << out.str() << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("EVENT Level-Started : Mode-Career-level : 2"), std::string::npos);
  const size_t at = text.rfind("level  2  won");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find('\n', at), text.size() - 1);
}

TEST(Autoplay, ALevelThatCannotEndInTimeIsReportedStuckAndFails) {
  // Two simulated seconds: still reading the first story.
  const Report r = Autoplay({"--career", "5", "--seconds", "2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("stuck"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("won 0 of 1"), std::string::npos) << r.out;
}

}  // namespace
