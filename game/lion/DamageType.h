#pragma once

namespace game {

// The kinds of damage of the game. Nothing takes it as an argument: fire
// travels as a boolean through Kavo_Health::ApplyDamage.
enum class DamageType { AttackDmg = 0, Hunt = 1, Fire = 2 };

}  // namespace game
