#include "profile/ProfileDump.h"

#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpManager.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/Task.h"

namespace game {

void WriteProfileSection(rt::Json& out) {
  const CurrencyManager* cm = CurrencyManager::instance;
  out["coins"] = cm ? cm->GetCoins() : rt::Prefs::GetInt("Coins", 0);
  out["gems"] = cm ? cm->GetGems() : rt::Prefs::GetInt("Crystals", 0);
  out["xp"] = XpManager::GetXp();
  out["xpLvl"] = XpManager::GetXpLvl();
  out["threshold"] = XpManager::Threshold(XpManager::GetXpLvl());

  const PlayerDataScript& roster = PlayerDataScript::Get();
  out["activeLion"] = roster.Players.empty() ? -1 : roster.ActiveIndex();
  rt::Json lions = rt::Json::array();
  for (const PlayerData& p : roster.Players)
    lions.push_back({{"Name", p.Name},
                     {"level", p.GetLevel()},
                     {"cards", p.GetCardQuantity()},
                     {"cardsNeeded", p.GetCardsNeeded()},
                     {"state", PlayerStateName(p.getState())}});
  out["roster"] = std::move(lions);

  const AchievementScriptable& achs = AchievementScriptable::Get();
  rt::Json list = rt::Json::array();
  for (const Achievement& a : achs.Achievements)
    list.push_back({{"Name", a.Name},
                    {"StarCount", a.StarCount()},
                    {"CrntAmount", a.CurrentAmount()},
                    {"target", a.GetData().Amount},
                    {"claimable", a.isClaimable()}});
  out["achievements"] = std::move(list);
  out["claimableAchievements"] = AchievementManager::Instance ? AchievementManager::Instance->numberOfClaimableAches : 0;

  rt::Json tasks = rt::Json::array();
  if (const DailyTaskManager* dm = DailyTaskManager::Instance) {
    for (const Task* t : dm->ActiveTasks())
      tasks.push_back({{"Name", t->Name},
                       {"TaskType", TaskTypeName(t->TaskType)},
                       {"CrntAmount", t->CurrentAmount()},
                       {"target", t->GetData().Amount},
                       {"claimable", t->isClaimable()},
                       {"claimed", t->isClaimed()}});
    out["claimableTasks"] = dm->NumberOfClaimables;
  } else {
    out["claimableTasks"] = 0;
  }
  out["tasks"] = std::move(tasks);
  out["taskChestClaimed"] = rt::Prefs::GetInt(kDailyTaskChestisClaimed, 0) == 1;
}

}  // namespace game
