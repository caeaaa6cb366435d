#pragma once
// The roster's coats as the creature builder reads them: a coat material's
// colours and a lion's own features (mane, eyes, size, markings), and the
// body of roster lion K as its card portrait shows it.
#include <string>

#include "render/creatures/CreatureModel.h"

namespace app {

struct RosterSkin {
  Rgba8 primary, secondary, accent;
  bool hasLion = false;
  LionLook lion;
};

// The roster material of that name; false when the roster has none (or
// cannot be read: the looks then keep their own colours).
bool FindRosterSkin(const std::string& material, RosterSkin& out);
// Roster lion `index`'s body (coat and features); false outside the roster.
bool RosterLionShape(int index, CreatureShape& out);
int RosterLionCount();

}  // namespace app
