#pragma once
// The "profile" section of the runner's dump: balances, experience, the
// roster and the achievements and tasks as the game reads them (defaults
// included, which the raw preference entries leave out).
#include "core/Json.h"

namespace game {

void WriteProfileSection(rt::Json& out);

}  // namespace game
