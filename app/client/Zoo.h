#pragma once
// A look at every creature body side by side, without the game: each species,
// the lion with its wings, the lioness, the cub, a rabbit and a coin bag,
// playing the chosen motion under the normal renderer.
#include <string>

namespace app {

// Registers and loads the zoo as scene 0. `clip`: idle, walk, run, attack,
// trot, death, eat, drink, roar, fire, jump, leap, fly, claw, claw_left,
// claw_right. `close` puts the camera close on the lion.
void BuildZoo(const std::string& clip, bool close = false);

}  // namespace app
