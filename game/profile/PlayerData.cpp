#include "profile/PlayerData.h"

#include <algorithm>
#include <cmath>

#include "math/Saturate.h"
#include "prefs/Prefs.h"

namespace game {

const char* PlayerStateName(PlayerData::State s) {
  switch (s) {
    case PlayerData::State::isLocked: return "isLocked";
    case PlayerData::State::isUpgradable: return "isUpgradable";
    case PlayerData::State::isNotUpgradable: return "isNotUpgradable";
    case PlayerData::State::isMax: return "isMax";
  }
  return "?";
}

int PlayerData::LionUpgrade() const {
  const int level = std::min(GetLevel() + 1, kMaxLionLevel);
  rt::Prefs::SetInt(LevelKey(), level);
  return level;
}

// A damaged profile may hold any number; every formula works on 0..9.
int PlayerData::GetLevel() const { return std::clamp(rt::Prefs::GetInt(LevelKey(), 0), 0, kMaxLionLevel); }
int PlayerData::GetCardQuantity() const { return rt::Prefs::GetInt(CardQuantityKey(), 0); }
int PlayerData::GetAdsWatched() const { return rt::Prefs::GetInt(AdsWatchedKey(), 0); }

float PlayerData::Scaled(float base, int level) {
  float value = base;
  for (int i = 2; i <= level; ++i) {
    const float gain = value * 0.1f;
    value = value + gain;
  }
  return value;
}

float PlayerData::GetAtk() const { return Scaled(Attack, GetLevel()); }
float PlayerData::GetHealth() const { return Scaled(Health, GetLevel()); }
float PlayerData::GetStamina() const { return Scaled(Stamina, GetLevel()); }
float PlayerData::getMobility() const { return (Mobility - 95.0f) / 200.0f + 0.95f; }
float PlayerData::getAttackSpeed() const { return (AttackSpeed - 90.0f) / 150.0f + 0.95f; }

void PlayerData::AddCards(int amount) const {
  rt::Prefs::SetInt(CardQuantityKey(), rt::SatAdd(GetCardQuantity(), amount));
}

int PlayerData::GetCardsNeeded() const {
  return 5 * static_cast<int>(std::pow(2.0f, static_cast<float>(GetLevel())));
}

PlayerData::State PlayerData::getState() const {
  const int stored = rt::Prefs::GetInt(LevelKey(), 0);
  if (stored <= 0) return State::isLocked;
  if (stored >= kMaxLionLevel) return State::isMax;
  return GetCardQuantity() >= GetCardsNeeded() ? State::isUpgradable : State::isNotUpgradable;
}

}  // namespace game
