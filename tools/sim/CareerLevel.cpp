/*
 * Passes the career level to the installed setter or, when none is installed, to the main menu's
 * number.
 */
#include "CareerLevel.h"

#include "Bridge.h"
#include "menus/MainMenu.h"

namespace sim {

std::function<void(int)> CareerLevelSetter;

namespace bridge {

void SetCareerLevel(int level) {
  if (CareerLevelSetter) CareerLevelSetter(level);
  else game::MainMenu::levelNumber = level;
}

}  // namespace bridge
}  // namespace sim
