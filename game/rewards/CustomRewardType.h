#pragma once
// What a reward gives: cards of one roster lion (0..9 are roster indices),
// coins, gems or experience points.
#include <string_view>

namespace game {

enum class CustomRewardType {
  SIMBA = 0,
  SAMSON = 1,
  ZEUS = 2,
  ASLAN = 3,
  SCAR = 4,
  KIMBA = 5,
  APOLLO = 6,
  FANG = 7,
  LEO = 8,
  MUFASA = 9,
  COINS = 10,
  GEMS = 11,
  XP = 12,
  NONE = 13,
};

inline constexpr int kLionRewardKinds = 10;

// The enumerator's name ("ZEUS"); "?" for a value outside the enumeration.
const char* CustomRewardTypeName(CustomRewardType t);
// True for the ten lion kinds.
inline bool IsLionReward(CustomRewardType t) {
  return static_cast<int>(t) >= 0 && static_cast<int>(t) < kLionRewardKinds;
}

// Enumerator names in order, for content readers (rt::ContentReader::Enum).
#define GAME_CUSTOM_REWARD_NAMES                                                          \
  {"SIMBA", "SAMSON", "ZEUS", "ASLAN", "SCAR", "KIMBA", "APOLLO", "FANG", "LEO", "MUFASA", \
   "COINS", "GEMS", "XP", "NONE"}

}  // namespace game
