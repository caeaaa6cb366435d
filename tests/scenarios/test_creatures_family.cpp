// The family member in a whole gameplay scene: it follows, lags behind, the
// destination is refused without it, and it completes it once brought home.
#include <string>

#include "CreatureScenario.h"

namespace {

class CreatureFamily : public CreatureScenario {};

TEST_F(CreatureFamily, FollowsLagsIsRefusedThenBroughtHome) {
  Level(6,
        "{\"level\": 6, \"title\": \"Home\", \"objectiveText\": \"Home\", \"levelTime\": 900,"
        "\"playerSpawn\": {\"place\": \"open_plain\", \"yaw\": 0},"
        "\"enemiesToSpawn\": [\"Goat\"], \"enemySpawnPoints\": [{\"place\": \"open_plain\", \"x\": -90, \"z\": -60}],"
        "\"family\": {\"type\": \"Mate\", \"at\": {\"place\": \"open_plain\", \"x\": 3, \"z\": -2}, "
        "\"startFollowAtDestNum\": 0, \"followRange\": 12},"
        "\"objectives\": [{\"type\": \"DestinationObj\", \"story\": [\"Home.\"], "
        "\"destinations\": [{\"place\": \"open_plain\", \"x\": 0, \"z\": 120}]}]}");
  const std::string script = std::string(kIntoPlay) +
      "at 7 expect /lion/family/enabled == true\n"
      "at 7 steer destination\n"
      "at 9 expect /lion/family/state == \"Chase\"\n"
      // Outrun: the mate stands, and reaching home alone is refused.
      "at 9.1 until /ui/texts/TaskdetailsText == \" Bring Your Mate Home  \" within 40\n"
      "at 9.2 expect /lion/family/following == false\n"
      "at 9.2 expect /lion/family/state == \"Idle\"\n"
      "at 9.2 expect /objectives/activeDestinationIndex == 0\n"
      "at 9.2 expect /session/isCompleted == false\n"
      // Back to fetch her, then home together.
      "at 9.3 steer family\n"
      "at 9.4 until /lion/family/Distance < 6 within 40\n"
      "at 9.5 steer destination\n"
      "at 9.6 until /session/isCompleted == true within 60\n"
      "at 9.7 expect /lion/family/following == true\n"
      "at 9.7 expect /objectives/activeDestinationIndex == 1\n";
  Result r = Play(6, 200, script);
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
