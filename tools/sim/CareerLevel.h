#pragma once
// Where --career puts the level: the main menu's global level number, unless
// a setter is installed here (tests that run without the game do).
#include <functional>

namespace sim {

extern std::function<void(int level)> CareerLevelSetter;

}  // namespace sim
