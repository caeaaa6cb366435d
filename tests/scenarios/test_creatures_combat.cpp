// The lion's fights in a whole gameplay scene: a roasted claw kill and the
// meal after it, hunt kills of a wild and of a tame animal, and a death.
#include <string>

#include "CreatureScenario.h"

namespace {

class CreatureCombat : public CreatureScenario {};

TEST_F(CreatureCombat, ABurntHyenaClawedToDeathCountsEverywhereAndIsEaten) {
  // A hyena 12 m ahead comes for the lion and bites.
  Level(4, Arena(4, {"Hyena", "Goat"}, {{0, 12}, {-90, 90}}, "", 2));
  const std::string script = std::string(kIntoPlay) +
      "at 7 until /enemies/0/state == \"Attack\" within 20\n"
      "at 7.1 press Fire\n"
      "at 9.2 every 1.1 press Attack for 12\n"
      "at 9.3 until /session/enemyKilled == 1 within 15\n"
      "at 9.4 expect /lion/health < 100\n"
      "at 9.4 expect /enemies/1/dead == true\n"
      "at 9.4 expect /profile/achievements/5/CrntAmount == 1\n"
      "at 9.4 expect /profile/achievements/14/CrntAmount == 1\n"
      "at 9.4 expect /profile/achievements/21/CrntAmount == 1\n"
      // The day's tasks follow the date: on 2 June the first is a Kill task.
      "at 9.4 expect /profile/tasks/0/TaskType == \"Kill\"\n"
      "at 9.4 expect /profile/tasks/0/CrntAmount == 1\n"
      // Roasted: the fire achievements advance.
      "at 9.4 expect /profile/achievements/6/CrntAmount == 1\n"
      "at 9.4 expect /profile/achievements/15/CrntAmount == 1\n"
      "at 9.4 expect /profile/achievements/26/CrntAmount == 1\n"
      // Breath n + 1 and kill 3n + 3 at player level 0.
      "at 9.4 expect /prefs/Xp == 4\n"
      "at 9.5 until /ui/buttons/EatButton/clickable == true within 5\n"
      "at 9.6 press EatButton\n"
      "at 9.7 expect /lion/health == 100\n"
      "at 9.7 expect /prefs/Xp == 5\n";
  Result r = Play(4, 90, script, {"--seed", "4", "--date", "2026-06-02T10:00:00"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.dump["session"]["enemyKilled"], 1);
  // The carcass is gone, eaten.
  ASSERT_TRUE(r.dump["enemies"].is_array());
  EXPECT_EQ(r.dump["enemies"].size(), 1u);
}

TEST_F(CreatureCombat, HuntsKillAWildAndATameAnimalAndPayForIt) {
  Level(5, Arena(5, {"Zebra", "Hyena", "Goat"}, {{0, 30}, {-25, 25}, {-90, 90}}, "", 3));
  const std::string script = std::string(kIntoPlay) +
      "at 7 press Hunt\n"
      "at 7 expect /ui/buttons/Hunt/interactable == false\n"
      "at 9.7 tap-mark 0\n"
      "at 9.8 expect /lion/hasTarget == true\n"
      "at 9.8 until /session/enemyKilled == 1 within 15\n"
      "at 9.8 expect /enemies/0/species == \"Hyena\"\n"
      "at 9.9 expect /profile/achievements/4/CrntAmount == 1\n"
      "at 9.9 expect /profile/achievements/16/CrntAmount == 1\n"
      "at 9.9 expect /profile/achievements/27/CrntAmount == 1\n"
      "at 9.9 until /lion/hasTarget == false within 5\n"
      "at 10 expect /profile/achievements/1/CrntAmount == 1\n"
      // Hunt end n + 1 and the kill 3n + 3.
      "at 10 expect /prefs/Xp == 4\n"
      // Usable again at once, but the first press's 9 s window would close a
      // search started inside it: the next hunt waits it out.
      "at 10 expect /ui/buttons/Hunt/clickable == true\n"
      "at 16.5 press Hunt\n"
      "at 19.2 tap-mark 0\n"
      "at 19.3 until /session/enemyKilled == 2 within 20\n"
      "at 19.4 until /lion/hasTarget == false within 5\n"
      "at 19.5 expect /profile/achievements/1/CrntAmount == 2\n"
      "at 19.5 expect /prefs/Xp == 8\n"
      // On 4 June the second task is a Hunt task: one per strike.
      "at 19.5 expect /profile/tasks/1/TaskType == \"Hunt\"\n"
      "at 19.5 expect /profile/tasks/1/CrntAmount == 2\n";
  Result r = Play(5, 120, script, {"--seed", "4", "--date", "2026-06-04T10:00:00"});
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(CreatureCombat, BittenToDeathTheLevelIsLostTwoSecondsLater) {
  Level(7, Arena(7, {"Hyena", "Hyena", "Hyena"}, {{0, 6}, {4, 6}, {-4, 6}}));
  const std::string script = std::string(kIntoPlay) +
      "at 7 until /lion/dead == true within 120\n"
      "at 7 expect /session/isCompleted == false\n"
      // 3n + 1 at player level 0, and nothing else earned.
      "at 7 expect /prefs/Xp == 1\n"
      "at 8.9 expect /session/isCompleted == false\n"
      "at 9.1 expect /session/isCompleted == true\n"
      "at 9.2 expect /enemies/0/state == \"Idle\"\n";
  Result r = Play(7, 200, script);
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(CreatureCombat, PreyHuntedByTheFirstVillain) {
  Level(8, Arena(8, {"Gazelle", "Hyena", "Hyena", "Gazelle"}, {{60, 60}, {70, 60}, {-70, 60}, {-60, 60}},
                 ", \"villain\": \"Hyena\", \"villainAmount\": 2, \"prey\": \"Gazelle\", \"preyAmount\": 2",
                 2));  // the hyenas: the gazelles may be theirs
  const std::string script = std::string(kIntoPlay) +
      "at 7 expect /enemies/0/role == \"Prey\"\n"
      "at 7 expect /enemies/0/targetIndex == 1\n"
      "at 7 expect /enemies/3/targetIndex == 1\n"
      "at 7 expect /enemies/1/role == \"Villain\"\n"
      "at 7 expect /enemies/1/targetIndex == 0\n"
      "at 7 expect /enemies/2/targetIndex == 0\n";
  Result r = Play(8, 40, script);
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
