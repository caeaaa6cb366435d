#pragma once
// The state the game carries from its menus into a level outside the
// profile (the chosen career level, the avatar, the gems counter shown).
#include "replay/Replay.h"

namespace sim::replay {

void SaveCarried(Header& h);
void RestoreCarried(const Header& h);

}  // namespace sim::replay
