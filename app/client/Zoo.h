#pragma once
// A look at every creature body side by side, without the game: each species,
// the lion with its wings, the lioness, the cub, a rabbit and a coin bag,
// playing the chosen motion under the normal renderer.
#include <string>

namespace app {

// Registers and loads the zoo as scene 0. `clip`: idle, walk, run, attack,
// death, eat, roar, fire, jump, fly, claw.
void BuildZoo(const std::string& clip);

}  // namespace app
