#pragma once
// Who sets the career level that --career asks for. The game's main menu keeps
// it in a static; until the runner is wired to it, a setter can be installed
// here (tests do).
#include <functional>

namespace sim {

extern std::function<void(int level)> CareerLevelSetter;

}  // namespace sim
