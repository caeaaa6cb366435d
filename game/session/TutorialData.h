#pragma once
// The tutorial as authored in content/levels/tutorial.json: where the lion
// starts, the check points and home, the practice prey and the hint texts.
#include <string>

#include "session/LevelData.h"
#include "wildlife/EnemyType.h"

namespace rt {
class ContentReader;
}

namespace game {

struct TutorialData {
  std::string file;  // "content/levels/tutorial.json"
  std::string objectiveText;
  LevelSpot playerSpawn;
  // Ground check points, flight check points and home, in the level's order.
  LevelSpot Trigger1st, Trigger2nd, Trigger3rd;
  LevelSpot FlyTrigger1, FlyTrigger2, FlyTrigger3;
  LevelSpot HomeTrigger;
  float checkPointRadius = 4;  // ground check points and home
  float flyCheckPointRadius = 8;
  float flyCheckPointHeight = 120;  // a column, so any flight height meets it
  EnemyType goat = EnemyType::Goat;
  // Hint texts.
  std::string joystickIntro, attackIntro, goToCheckPoint, completeTitle, completeText, ok;
};

// Reads and checks the tutorial (throws rt::ContentError naming file and field).
TutorialData ParseTutorial(const rt::ContentReader& root);
TutorialData LoadTutorial();

// The tutorial's validator, with the world's place names when they read.
void RegisterTutorialValidator();

}  // namespace game
