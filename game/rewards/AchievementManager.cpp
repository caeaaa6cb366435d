/*
 * Keeps a running count of claimable achievements beside the content list and turns progress
 * reports into popups. OnCreate binds the content and takes the first count. After that both
 * progress calls find an achievement through At, let it advance its own counter, and go through
 * BecameClaimable when it returns true. Here only CountClaimables can bring the count down.
 */
#include "rewards/AchievementManager.h"

#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementNews.h"

namespace game {

AchievementManager* AchievementManager::Instance = nullptr;

void AchievementManager::OnCreate() {
  // A second manager removes itself before it touches the content or Instance, so the first one
  // keeps its count and registrations.
  if (Instance && Instance != this) {
    duplicate_ = true;
    rt::Destroy(&gameObject());
    return;
  }
  achievementsData = &AchievementScriptable::Get();
  Instance = this;
  rt::DontDestroyOnLoad(&gameObject());
  CountClaimables();
}

void AchievementManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

int AchievementManager::Count() const {
  return achievementsData ? static_cast<int>(achievementsData->Achievements.size()) : 0;
}

const Achievement* AchievementManager::At(int AchIndex) const {
  // With 5 achievements 0 to 4 pass, while -1 and 5 give null. Before the content is bound Count
  // is 0, so every number is refused.
  if (AchIndex < 0 || AchIndex >= Count()) return nullptr;
  return &achievementsData->Achievements[AchIndex];
}

void AchievementManager::CountClaimables() {
  numberOfClaimableAches = 0;
  for (int i = 0; i < Count(); ++i)
    if (At(i)->isClaimable()) ++numberOfClaimableAches;
}

void AchievementManager::BecameClaimable(const Achievement& a) {
  numberOfClaimableAches += 1;
  if (auto* news = MyAchievementNewsPanel.get()) news->SetUI(a, false);
}

void AchievementManager::AchProgress(int AchIndex, int amount) {
  const Achievement* a = At(AchIndex);
  if (!a) {
    rt::Log::Warn("no achievement number " + std::to_string(AchIndex));
    return;
  }
  if (a->IncCurrentAmount(amount)) BecameClaimable(*a);
}

void AchievementManager::AchProgressDirect(int AchIndex, int amount) {
  const Achievement* a = At(AchIndex);
  if (!a) {
    rt::Log::Warn("no achievement number " + std::to_string(AchIndex));
    return;
  }
  // With the counter at 7, a report of 5 or 7 stops here and a report of 9 goes on.
  if (a->CurrentAmount() >= amount) return;
  if (a->IncDirectAmount(amount)) BecameClaimable(*a);
}

void AchievementManager::Describe(rt::Json& out) const {
  out["numberOfClaimableAches"] = numberOfClaimableAches;
  out["count"] = Count();
  out["isInstance"] = Instance == this;
  rt::Json list = rt::Json::array();
  for (int i = 0; i < Count(); ++i) {
    const Achievement* a = At(i);
    list.push_back({{"Name", a->Name},
                    {"StarCount", a->StarCount()},
                    {"CrntAmount", a->CurrentAmount()},
                    {"target", a->GetData().Amount},
                    {"claimable", a->isClaimable()}});
  }
  out["achievements"] = std::move(list);
}

}  // namespace game
