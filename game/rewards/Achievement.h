#pragma once
// Achievements (content/achievements.json, loaded as "AchScriptable"): three
// tiers each over one counter; progress in the profile under
// "Achievement" + key + "StarCount" (tiers claimed) and + "CrntAmount", where
// the key is the optional "SaveKey" (kept when an achievement is renamed, so
// saved progress is not lost) or else the Name.
#include <string>
#include <vector>

#include "rewards/ProfileKey.h"
#include "rewards/RewardData.h"

namespace rt {
class ContentReader;
}

namespace game {

// AchievementScriptable.Data: one tier.
struct AchievementTier {
  int Amount = 1;  // the counter value the tier requires
  std::vector<RewardData> Rewards;
};

class Achievement {
 public:
  std::string Name;
  std::string SaveKey;  // the profile key stem; the Name when content gives none
  std::string icon;  // sprite, may be empty
  std::string Desc;  // "%d" stands for the current tier's target
  std::vector<AchievementTier> data;  // at least three tiers

  // The current tier (the last one once complete).
  const AchievementTier& GetData() const;
  float GetProgress() const;
  bool isComplete() const;
  bool isClaimable() const;
  // True when this call made it claimable.
  bool IncCurrentAmount(int Amount) const;
  bool IncDirectAmount(int Amount) const;
  // One more tier claimed; true when the next tier is already reached.
  bool Claim() const;
  void Reset() const;

  int StarCount() const;       // 0..3
  int CurrentAmount() const;
  const std::string& KeyStem() const { return SaveKey.empty() ? Name : SaveKey; }
  const std::string& StarCountKey() const { return starKey_.For(KeyStem()); }
  const std::string& CrntAmountKey() const { return amountKey_.For(KeyStem()); }
  // Desc with every "%d" replaced by the current tier's target.
  std::string Description() const;

 private:
  ProfileKey starKey_{"Achievement", "StarCount"};
  ProfileKey amountKey_{"Achievement", "CrntAmount"};
};

class AchievementScriptable {
 public:
  using Data = AchievementTier;
  std::vector<Achievement> Achievements;

  static const AchievementScriptable& Get();
  static AchievementScriptable Parse(const rt::ContentReader& root);
};

// "%d" replaced by value, everywhere in text.
// Every "%d" replaced by the value, and every "{one|many}" by the word that
// fits it ("Finish %d {hunt|hunts}" reads "Finish 1 hunt", "Finish 3 hunts").
std::string ReplaceAmount(const std::string& text, int value);

}  // namespace game
