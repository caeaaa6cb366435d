/*
 * Turns the reward content into checked structures and answers look-ups on them. RewardsData::Get
 * passes Parse to the content cache, and Parse reads the sections in order, reporting a bad entry
 * through the reader. FindChest is also used during the parse, to catch repeated chests and names
 * that match none.
 */
#include "rewards/RewardData.h"

#include <iterator>

#include "content/ContentReader.h"
#include "profile/ContentCache.h"
#include "profile/Limits.h"
#include "profile/PlayerData.h"
#include "shop/CardTypes.h"

namespace game {

const char* CustomRewardTypeName(CustomRewardType t) {
  static constexpr const char* kNames[] = GAME_CUSTOM_REWARD_NAMES;
  // A value outside the name table gives "?", so a log line can be built from whatever kind comes
  // in.
  const int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

RewardData RewardData::Parse(const rt::ContentReader& r) {
  r.OnlyFields({"rewardType", "Reward"});
  RewardData rd;
  rd.rewardType = static_cast<CustomRewardType>(r.Enum("rewardType", GAME_CUSTOM_REWARD_NAMES));
  // NONE is in the list of names, so Enum accepts it and it has to be refused separately.
  if (rd.rewardType == CustomRewardType::NONE) r.Fail("rewardType", "NONE grants nothing");
  rd.Reward = r.Int("Reward", 1, kMaxContentAmount);
  return rd;
}

const std::string& RewardsData::GetIcon(CustomRewardType RT) const {
  // Cards of a roster lion show that lion.
  static const std::string kLionIcons[] = {LionSprite(0), LionSprite(1), LionSprite(2), LionSprite(3),
                                           LionSprite(4), LionSprite(5), LionSprite(6), LionSprite(7),
                                           LionSprite(8), LionSprite(9)};
  // The kind's value is the index into the icons, so the lion kinds have to keep the values 0 to 9
  // in roster order.
  const int k = static_cast<int>(RT);
  if (k >= 0 && k < static_cast<int>(std::size(kLionIcons))) return kLionIcons[k];
  if (RT == CustomRewardType::XP) return Xp;
  if (RT == CustomRewardType::GEMS) return Gems;
  // Also the answer for NONE and for values past the known kinds, so the caller gets a sprite name
  // in every case.
  return Coins;
}

const ChestKind* RewardsData::FindChest(const std::string& name) const {
  // The result points into Chests and holds only while that vector is neither changed nor
  // destroyed.
  for (const auto& c : Chests)
    if (c.Name == name) return &c;
  return nullptr;
}

const RewardsData& RewardsData::Get() { return CachedAsset<RewardsData>("RewardData", &RewardsData::Parse); }

RewardsData RewardsData::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"Icons", "DescRewardBox", "NewsRewardBox", "Chests", "LevelUpChest", "DailyChest", "Currency"});
  RewardsData d;
  auto icons = root.Child("Icons");
  icons.OnlyFields({"Coins", "Gems", "Xp"});
  d.Coins = icons.Name("Coins");
  d.Gems = icons.Name("Gems");
  d.Xp = icons.Name("Xp");
  d.DescRewardBox = root.Name("DescRewardBox");
  d.NewsRewardBox = root.Name("NewsRewardBox");
  for (auto& c : root.Array("Chests", 1)) {
    c.OnlyFields({"Name", "chestType", "Sprite"});
    ChestKind k;
    k.Name = c.Name("Name");
    // Looked up before the entry is added, so the first chest of a name passes and the second one
    // fails.
    if (d.FindChest(k.Name)) c.Fail("Name", "chest \"" + k.Name + "\" is listed twice");
    k.chestType = c.Enum("chestType", GAME_DIFFICULTY_NAMES);
    k.Sprite = c.Name("Sprite");
    d.Chests.push_back(std::move(k));
  }
  d.LevelUpChest = root.Name("LevelUpChest");
  // Has to follow the loop above: FindChest searches d.Chests, which is empty until then.
  if (!d.FindChest(d.LevelUpChest)) root.Fail("LevelUpChest", "names no chest of \"Chests\"");
  d.DailyChest = root.Name("DailyChest");
  if (!d.FindChest(d.DailyChest)) root.Fail("DailyChest", "names no chest of \"Chests\"");
  auto cur = root.Child("Currency");
  cur.OnlyFields({"CoinDefaultValue", "GemsDefaultValue", "CoinIcon", "GemIcon"});
  d.CoinDefaultValue = cur.Int("CoinDefaultValue", 0, kMaxContentAmount);
  d.GemsDefaultValue = cur.Int("GemsDefaultValue", 0, kMaxContentAmount);
  d.CoinIcon = cur.Name("CoinIcon");
  d.GemIcon = cur.Name("GemIcon");
  return d;
}

}  // namespace game
