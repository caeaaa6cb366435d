#include "profile/MetaManagers.h"

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "profile/PlayerDataScript.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/RewardData.h"
#include "rewards/RewardsManager.h"
#include "rewards/Task.h"

namespace game {

void BuildMetaManagers() {
  rt::BuildScope scope;
  // Written once so the profile shows them from the start; absent, they read
  // as these same values.
  for (const char* key : {"Xp", "XpLvl"})
    if (!rt::Prefs::HasKey(key)) rt::Prefs::SetInt(key, 0);
  const RewardsData& look = RewardsData::Get();

  auto* cm = rt::SceneObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
  cm->_CoinDefaultValue = look.CoinDefaultValue;
  cm->_GemsDefaultValue = look.GemsDefaultValue;
  cm->CoinIcon = look.CoinIcon;
  cm->_GemIcon = look.GemIcon;

  rt::SceneObject::Create("RewardsManager")->AddComponent<RewardsManager>()->Players = &PlayerDataScript::Get();
  rt::SceneObject::Create("AchievementManager")->AddComponent<AchievementManager>();
  rt::SceneObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>()->TasksPerDay =
      DailyTasksScriptable::Get().TasksPerDay;
}

}  // namespace game
