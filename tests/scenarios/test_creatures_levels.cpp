// Career levels of the game's own content played to a win from a script, as
// a player would: hunting the listed animals, walking the family home.
#include <string>

#include "CreatureScenario.h"

namespace {

class CreatureLevels : public CreatureScenario {};

TEST_F(CreatureLevels, CareerFourTwoHyenasHuntedThenTheWayHome) {
  const std::string script = std::string(kIntoPlay) +
      "at 7 steer animal 0\n"
      "at 7.1 until /enemies/0/lionDistance < 70 within 60\n"
      "at 7.2 press Hunt\n"
      "at 9.9 tap-mark 0\n"
      "at 10 until /session/enemyKilled == 1 within 25\n"
      // Round the acacia ahead, then after the other one.
      "at 10.1 steer point -36 0\n"
      "at 10.2 until /lion/position/2 > -2 within 10\n"
      "at 10.3 steer animal 0\n"
      "at 16.8 until /enemies/0/lionDistance < 25 within 60\n"
      "at 16.9 press Hunt\n"
      "at 19.6 tap-mark 0\n"
      "at 19.7 until /session/enemyKilled == 2 within 25\n"
      "at 19.8 expect /objectives/type == \"DestinationObj\"\n"
      "at 20.2 every 0.4 press _Next_Skip for 6\n"
      "at 27 until /timer/running == true within 60\n"
      "at 27 steer destination\n"
      "at 27.1 until /session/isCompleted == true within 90\n";
  Result r = Play(4, 250, script);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.dump["session"]["enemyKilled"], 2);
  EXPECT_EQ(r.dump["session"]["isCompleted"], true);
  EXPECT_EQ(r.dump["lion"]["dead"], false);
}

TEST_F(CreatureLevels, CareerSixTheHyenaHuntedAndImaraWalkedHome) {
  const std::string script = std::string(kIntoPlay) +
      "at 7 steer animal 0\n"
      "at 7.1 until /enemies/0/lionDistance < 70 within 60\n"
      "at 7.2 press Hunt\n"
      "at 9.9 tap-mark 0\n"
      "at 10 until /session/enemyKilled == 1 within 25\n"
      "at 10.5 every 0.4 press _Next_Skip for 6\n"
      "at 17 until /timer/running == true within 60\n"
      // Around the acacias to the grove, where she waits.
      "at 17 steer point 5 -12\n"
      "at 17.1 until /lion/position/2 > -15 within 20\n"
      "at 17.2 steer point 30 -12\n"
      "at 17.3 until /lion/position/0 > 27 within 20\n"
      "at 17.4 steer destination\n"
      "at 17.5 until /objectives/activeDestinationIndex == 1 within 30\n"
      "at 17.6 expect /lion/family/enabled == true\n"
      // And home to the den with her.
      "at 17.7 steer point 30 -12\n"
      "at 17.8 until /lion/position/2 > -15 within 20\n"
      "at 17.9 steer point -10 -12\n"
      "at 18 until /lion/position/0 < -7 within 20\n"
      "at 18.1 steer destination\n"
      "at 18.2 until /session/isCompleted == true within 60\n"
      "at 18.3 expect /lion/family/following == true\n";
  Result r = Play(6, 250, script);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.dump["session"]["isCompleted"], true);
}

}  // namespace
