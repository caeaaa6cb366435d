/*
 * Connects the names that profile, reward and card content uses with the code that parses, checks
 * and builds them. RegisterProfile maps five asset names to their JSON files, gives the same names
 * a validator, adds the "profile" dump section and registers the builders of the widget templates.
 * The reward and card validators parse the asset and then compare the template names in it with
 * the constants used for registration, so a misspelt name is reported at validation and not when
 * something is built.
 */
#include "profile/RegisterProfile.h"

#include <string>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "core/Hooks.h"
#include "core/World.h"
#include "profile/ProfileDump.h"
#include "profile/PlayerDataScript.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementDisplay.h"
#include "rewards/Chest.h"
#include "rewards/DailyTaskDisplay.h"
#include "rewards/RewardData.h"
#include "rewards/RewardShow.h"
#include "rewards/Task.h"
#include "shop/Card.h"
#include "shop/CardData.h"

namespace game {

namespace {

// Template names the content may use, and what builds them.
constexpr const char* kDescRewardBox = "DescRewardBox";
constexpr const char* kNewsRewardBox = "NewsRewardBox";
constexpr const char* kAllRounderCard = "AllRounderCard";
// Chest templates: their tier and picture come from rewards.json.
constexpr const char* kChestTemplates[] = {"RandomChest", "CommonChest", "RareChest", "EpicChest", "DailyChest",
                                           "LevelUpChest"};

bool IsChestTemplate(const std::string& name) {
  // With a std::string on one side, == compares the characters and not the pointers.
  for (const char* c : kChestTemplates)
    if (name == c) return true;
  return false;
}

void ValidateRewards(rt::ContentReader& r) {
  RewardsData d = RewardsData::Parse(r);
  if (d.DescRewardBox != kDescRewardBox && d.DescRewardBox != kNewsRewardBox)
    r.Fail("DescRewardBox", "must be \"DescRewardBox\" or \"NewsRewardBox\"");
  if (d.NewsRewardBox != kDescRewardBox && d.NewsRewardBox != kNewsRewardBox)
    r.Fail("NewsRewardBox", "must be \"DescRewardBox\" or \"NewsRewardBox\"");
  // The raw array is read again so that a failure points at the chest concerned. Index i serves
  // both lists, which relies on Parse giving d.Chests one entry per element in the same order.
  auto chests = r.Array("Chests");
  for (size_t i = 0; i < d.Chests.size(); ++i)
    if (!IsChestTemplate(d.Chests[i].Name))
      chests[i].Fail("Name", "is no chest template (RandomChest, CommonChest, RareChest, EpicChest, DailyChest, "
                             "LevelUpChest)");
}

void ValidateCards(rt::ContentReader& r) {
  CardsCollection cc = CardsCollection::Parse(r);
  if (cc.AllRounderCard != kAllRounderCard) r.Fail("AllRounderCard", "must be \"AllRounderCard\"");
}

}  // namespace

void RegisterProfile() {
  rt::Content::Register("PlayerDataScript", "roster.json");
  rt::Content::Register("AchScriptable", "achievements.json");
  rt::Content::Register("DailyTaskCollection", "daily_tasks.json");
  rt::Content::Register("CardsCollection", "cards.json");
  rt::Content::Register("RewardData", "rewards.json");

  // The parsed value is dropped; the validator runs Parse for the failures it reports on the way.
  rt::Content::RegisterValidator("PlayerDataScript", [](rt::ContentReader& r) { PlayerDataScript::Parse(r); });
  rt::Content::RegisterValidator("AchScriptable", [](rt::ContentReader& r) { AchievementScriptable::Parse(r); });
  rt::Content::RegisterValidator("DailyTaskCollection", [](rt::ContentReader& r) { DailyTasksScriptable::Parse(r); });
  rt::Content::RegisterValidator("CardsCollection", ValidateCards);
  rt::Content::RegisterValidator("RewardData", ValidateRewards);

  rt::Hooks::RegisterSection("profile", WriteProfileSection);

  rt::RegisterTemplate(kDescRewardBox, [](rt::Transform* p) { return BuildRewardShow(p, kDescRewardBox, 130.0f); });
  rt::RegisterTemplate(kNewsRewardBox, [](rt::Transform* p) { return BuildRewardShow(p, kNewsRewardBox, 140.0f); });
  rt::RegisterTemplate(kAllRounderCard, [](rt::Transform* p) { return BuildCard(p, kAllRounderCard); });
  rt::RegisterTemplate(kAchievementRowTemplate, [](rt::Transform* p) { return BuildAchievementRow(p); });
  rt::RegisterTemplate(kDailyTaskRowTemplate, [](rt::Transform* p) { return BuildDailyTaskRow(p); });
  for (const char* name : kChestTemplates) {
    // The builder outlives this loop, so it captures its own copy of the name. Tier and sprite are
    // looked up at each build, not at registration; a chest template with no entry in the rewards
    // content still builds, with the Random tier and the sprite "Chest".
    const std::string n = name;
    rt::RegisterTemplate(n, [n](rt::Transform* p) {
      const ChestKind* kind = RewardsData::Get().FindChest(n);
      const auto tier = kind ? static_cast<DifficultyType>(kind->chestType) : DifficultyType::Random;
      return BuildChest(p, n, tier, kind ? kind->Sprite : std::string("Chest"));
    });
  }
}

}  // namespace game
