// The lion's stamina and flight in a whole gameplay scene, read from the dump.
#include <string>

#include "CreatureScenario.h"

namespace {

class CreatureMoves : public CreatureScenario {};

TEST_F(CreatureMoves, StaminaRunsDownRestsAndRecoversAndFlightLandsOnTheGround) {
  Level(3, Arena(3, {"Goat"}, {{-90, 90}}));
  const std::string script = std::string(kIntoPlay) +
      // Running in circles from a full bar of 100.
      "at 7 axis Horizontal 1\n"
      "at 17 expect /lion/stamina > 49.8\n"
      "at 17 expect /lion/stamina < 50.2\n"
      "at 27.5 expect /lion/stamina == 0\n"
      "at 27.5 expect /lion/canRun == true\n"
      "at 28 axis Horizontal 0\n"
      "at 28.1 expect /lion/canRun == false\n"
      "at 30.9 expect /lion/stamina == 0\n"
      "at 32 expect /lion/stamina > 13\n"
      "at 32 expect /lion/stamina < 17\n"
      // Running below half the bar costs nothing and the bar still fills.
      "at 32 axis Horizontal 1\n"
      "at 33.5 expect /lion/useStamina == false\n"
      "at 33.5 expect /lion/stamina > 35\n"
      "at 35.5 expect /lion/canRun == true\n"
      "at 35.5 expect /lion/useStamina == true\n"
      "at 36 axis Horizontal 0\n"
      // Flight: up toward the slider's height, the attacks hidden meanwhile.
      "at 37 press Fly\n"
      "at 37.1 slider FlyingSlider 30\n"
      "at 37.2 expect /lion/state == \"Fly\"\n"
      "at 37.2 expect /ui/buttons/Attack/active == false\n"
      "at 46 expect /lion/position/1 > 20\n"
      "at 46 press Fly\n"
      "at 46.1 expect /lion/isFalling == true\n"
      "at 46.2 until /lion/state == \"Ground\" within 20\n"
      "at 46.3 expect /lion/isFalling == false\n"
      "at 46.3 expect /ui/buttons/Attack/active == true\n"
      "at 46.3 expect /lion/position/1 < 12\n";
  Result r = Play(3, 120, script);
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
