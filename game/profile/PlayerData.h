#pragma once
// One lion of the roster: its look, base stats, card picture and unlock
// terms (content), with its progress in the profile under its Name:
// Name + "Level" (0 locked, 1..9) and Name + "CardQuantity".
#include <string>

namespace game {

enum class PlayerUnlockType { Coins = 0, GamePlay = 1, Ads = 2, CoinsAndAds = 3 };

inline constexpr int kMaxLionLevel = 9;

// The sprite a widget names to show roster lion K's portrait; the client
// draws each lion's own.
inline std::string LionSprite(int rosterIndex) { return "lion:" + std::to_string(rosterIndex); }

struct SkinData {
  std::string LionMat;   // body material name (colours in roster.json "Materials")
  std::string WingsMat;  // wing material name
};

struct StatsData : SkinData {
  float Attack = 0;       // at levels 0 and 1
  float Health = 0;
  float Stamina = 0;
  float AttackSpeed = 0;  // rating, shown as is
  float Mobility = 0;     // rating, shown as is
};

class PlayerData : public StatsData {
 public:
  enum class State { isLocked = 0, isUpgradable = 1, isNotUpgradable = 2, isMax = 3 };

  std::string Name = "Lion 1";
  std::string CardSprite;  // LionSprite(its index)
  PlayerUnlockType unlockType = PlayerUnlockType::Coins;
  std::string HowToUnlock;
  int Price = 0;      // coins (Coins, CoinsAndAds)
  int AdsAmount = 0;  // videos (Ads, CoinsAndAds)

  // Adds one level and returns the new stored level. Tests nothing: callers
  // check the maximum, the cards and the coins.
  int LionUpgrade() const;
  // Level-scaled stats: +10% of the value per level above 1, in floats.
  float GetAtk() const;
  float GetHealth() const;
  float GetStamina() const;
  // Animation speed factors from the ratings.
  float getMobility() const;
  float getAttackSpeed() const;
  void AddCards(int amount) const;
  // Cumulative cards for the next level: 5 x 2^level.
  int GetCardsNeeded() const;
  State getState() const;

  // Stored progress (the level within 0..9 for every computation).
  int GetLevel() const;
  int GetCardQuantity() const;
  int GetAdsWatched() const;
  std::string LevelKey() const { return Name + "Level"; }
  std::string CardQuantityKey() const { return Name + "CardQuantity"; }
  std::string AdsWatchedKey() const { return Name + "AdsWatched"; }

  // base grown by a tenth per level from 2 up to level (single precision).
  static float Scaled(float base, int level);
};

const char* PlayerStateName(PlayerData::State s);

}  // namespace game
