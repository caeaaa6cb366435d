#pragma once
// Registers the game's scenes (0 splash, 1 main menu, 2 gameplay), its
// templates and its content validators with the runtime.
namespace game {

void RegisterGame();

}  // namespace game
