#include "profile/ProfileDump.h"

#include "core/Hooks.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpManager.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/Task.h"

namespace game {
namespace {

// The whole list, or only the element a check reads, the ones before it null.
template <class Element>
rt::Json List(size_t count, Element element) {
  rt::Json list = rt::Json::array();
  const int only = rt::Hooks::SectionIndex();
  if (only < 0) {
    for (size_t i = 0; i < count; ++i) list.push_back(element(i));
  } else if (static_cast<size_t>(only) < count) {
    for (int i = 0; i < only; ++i) list.push_back(nullptr);
    list.push_back(element(static_cast<size_t>(only)));
  }
  return list;
}

}  // namespace

void WriteProfileSection(rt::Json& out) {
  // A check waiting on one entry has only that one built: it runs every frame.
  const std::string_view only = rt::Hooks::SectionKey();
  auto want = [only](std::string_view key) { return only.empty() || only == key; };
  const CurrencyManager* cm = CurrencyManager::instance;
  if (want("coins")) out["coins"] = cm ? cm->GetCoins() : rt::Prefs::GetInt("Coins", 0);
  if (want("gems")) out["gems"] = cm ? cm->GetGems() : rt::Prefs::GetInt("Crystals", 0);
  if (want("xp")) out["xp"] = XpManager::GetXp();
  if (want("xpLvl")) out["xpLvl"] = XpManager::GetXpLvl();
  if (want("threshold")) out["threshold"] = XpManager::Threshold(XpManager::GetXpLvl());

  const PlayerDataScript& roster = PlayerDataScript::Get();
  if (want("activeLion")) out["activeLion"] = roster.Players.empty() ? -1 : roster.ActiveIndex();
  if (want("roster"))
    out["roster"] = List(roster.Players.size(), [&](size_t i) {
      const PlayerData& p = roster.Players[i];
      return rt::Json{{"Name", p.Name},
                      {"level", p.GetLevel()},
                      {"cards", p.GetCardQuantity()},
                      {"cardsNeeded", p.GetCardsNeeded()},
                      {"state", PlayerStateName(p.getState())}};
    });

  if (want("achievements")) {
    const AchievementScriptable& achs = AchievementScriptable::Get();
    out["achievements"] = List(achs.Achievements.size(), [&](size_t i) {
      const Achievement& a = achs.Achievements[i];
      return rt::Json{{"Name", a.Name},
                      {"StarCount", a.StarCount()},
                      {"CrntAmount", a.CurrentAmount()},
                      {"target", a.GetData().Amount},
                      {"claimable", a.isClaimable()}};
    });
  }
  if (want("claimableAchievements"))
    out["claimableAchievements"] = AchievementManager::Instance ? AchievementManager::Instance->numberOfClaimableAches : 0;

  const DailyTaskManager* dm = DailyTaskManager::Instance;
  if (want("tasks")) {
    static const std::vector<const Task*> kNone;
    const std::vector<const Task*>& active = dm ? dm->ActiveTasks() : kNone;
    out["tasks"] = List(active.size(), [&](size_t i) {
      const Task* t = active[i];
      return rt::Json{{"Name", t->Name},
                      {"TaskType", TaskTypeName(t->TaskType)},
                      {"CrntAmount", t->CurrentAmount()},
                      {"target", t->GetData().Amount},
                      {"claimable", t->isClaimable()},
                      {"claimed", t->isClaimed()}};
    });
  }
  if (want("claimableTasks")) out["claimableTasks"] = dm ? dm->NumberOfClaimables : 0;
  if (want("taskChestClaimed")) out["taskChestClaimed"] = rt::Prefs::GetInt(kDailyTaskChestisClaimed, 0) == 1;
}

}  // namespace game
