#pragma once
// The meta-game's global managers (currency, rewards, achievements, daily
// tasks), each on its own object named after it. Every scene builder calls
// this; the first set survives scene loads and later duplicates remove
// themselves, so each scene can hold them.
namespace game {

void BuildMetaManagers();

}  // namespace game
