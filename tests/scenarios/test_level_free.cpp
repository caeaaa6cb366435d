// Free mode ends one way: its panel, saying how the hunt ended.
#include "level_fixture.h"

namespace {

using level_test::Play;
using level_test::Pref;
using level_test::LevelRun;

// The lion is given no orders, so the clock is left to run out. The dump at 1 s gives the coin
// balance before the hunt, to set against the one taken with the panel up.
TEST(LevelFree, RunningOutOfTimeSaysTimesUp) {
  LevelRun run;
  Play(run, {"--free", "--fps", "10"},
       "at 1 dump DIR/start.json\n"
       "at 1.5 every 0.25 press _Next_Skip for 3\n"
       "at 1.5 until /timer/running == true within 40\n"
       "at 1.5 until /session/isCompleted == true within 300\n"
       "at 1.5 until /ui/panels contains FreeModeCompletePanel within 10\n"
       "at 1.5 dump DIR/end.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Free "), 1);
  EXPECT_EQ(run.Count("EVENT GameOver Mode-Free "), 1);
  const rt::Json end = run.Dump("end.json");
  EXPECT_EQ(end["ui"]["texts"]["LevelCompleteText"].get<std::string>(), "TIME'S UP");
  // Kills are read from the dump, not assumed to be zero: none gives 100, two would give 200. No
  // term for seconds left is needed, as the time is used up.
  const int kills = end["session"]["enemyKilled"].get<int>();
  EXPECT_EQ(end["ui"]["texts"]["FreeMTotalReward"].get<std::string>(), std::to_string(kills * 50 + 100));
  // The same sum must reach the balance as well as the panel's text.
  EXPECT_EQ(Pref(end, "Coins") - Pref(run.Dump("start.json"), "Coins"), kills * 50 + 100);
}

// The panel is the same as for a hunt that runs out of time, so its text has to tell the two
// endings apart.
TEST(LevelFree, DyingSaysYouDied) {
  LevelRun run;
  // The wolf (animal 5) hunts the lion; the lion stands and takes it.
  Play(run, {"--free", "--fps", "30"},
       "at 1.5 every 0.25 press _Next_Skip for 3\n"
       "at 1.5 until /timer/running == true within 40\n"
       "at 1.5 steer animal 5\n"
       "at 1.5 until /session/isCompleted == true within 200\n"
       "at 1.5 until /ui/panels contains FreeModeCompletePanel within 10\n"
       "at 1.5 dump DIR/end.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const rt::Json end = run.Dump("end.json");
  EXPECT_EQ(end["ui"]["texts"]["LevelCompleteText"].get<std::string>(), "YOU DIED");
  // Time left on the clock rules out that the hunt ended by running out of it.
  EXPECT_GT(end["timer"]["remaining"].get<float>(), 0);
}

}  // namespace
