#pragma once
// Bounds on the numbers content may set and the profile may hold, so sums of
// rewards, counters and level multipliers stay far from the ends of int.

namespace game {

// Any single amount content sets: a starting balance, a reward, a target.
constexpr int kMaxContentAmount = 1'000'000'000;
// The player level a damaged "XpLvl" is clamped to (counted from 0).
constexpr int kMaxXpLvl = 100'000;

}  // namespace game
