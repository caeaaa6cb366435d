#pragma once
// One reward (a kind and an amount) and the reward look shared by every
// screen that shows rewards (content/rewards.json, loaded as "RewardData").
#include <string>
#include <vector>

#include "rewards/CustomRewardType.h"

namespace rt {
class ContentReader;
}

namespace game {

struct RewardData {
  CustomRewardType rewardType = CustomRewardType::COINS;
  int Reward = 0;

  // {"rewardType": "GEMS", "Reward": 25}; NONE is refused.
  static RewardData Parse(const rt::ContentReader& r);
};

// A chest kind offered by the game: its template name and its tier (the
// tier's name is one of DifficultyType's).
struct ChestKind {
  std::string Name;       // template name
  int chestType = 0;      // DifficultyType value
  std::string Sprite;     // the chest's picture
};

class RewardsData {
 public:
  std::string Coins;           // sprite: coins and every kind but gems and experience
  std::string Gems;            // sprite
  std::string Xp;              // sprite
  std::string DescRewardBox;   // template: box in achievement and task rows
  std::string NewsRewardBox;   // template: box in achievement and task popups
  std::vector<ChestKind> Chests;
  std::string LevelUpChest;    // chest template of each player level-up
  std::string DailyChest;      // chest template of the daily-task screen
  int CoinDefaultValue = 0;    // starting balances (currency manager)
  int GemsDefaultValue = 0;
  std::string CoinIcon, GemIcon;

  const std::string& GetIcon(CustomRewardType RT) const;
  const ChestKind* FindChest(const std::string& name) const;

  // The asset loaded from content (cached per content root); throws
  // rt::ContentError on bad content.
  static const RewardsData& Get();
  static RewardsData Parse(const rt::ContentReader& root);
};

}  // namespace game
