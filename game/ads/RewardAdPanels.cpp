/*
 * Pays out a watched video by its reward number and flashes notice panels. Coins and gems go
 * straight to the currency manager, while the lion and shop rewards go through RewardHooks, since
 * their screens may not exist. A reward without a receiver is logged as a warning and not kept for
 * later.
 */
#include "ads/RewardAdPanels.h"

#include <string>

#include "ads/RewardHooks.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "log/Log.h"
#include "profile/CurrencyManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"

namespace game {

RewardAdPanels* RewardAdPanels::instance = nullptr;

namespace {

constexpr int kWatchedVideoAchievement = 28;

void NoReceiver(int rewardNum, const char* who) {
  rt::Log::Warn("reward " + std::to_string(rewardNum) + " not granted: no " + who);
}

}  // namespace

void RewardAdPanels::OnBegin() { instance = this; }

void RewardAdPanels::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RewardAdPanels::CheckAndGiveReward(int RewardNum) {
  // Progress counts the watched video itself, so it is added before the reward is looked up, even
  // for an unknown number or a missing receiver.
  if (auto* am = AchievementManager::Instance) am->AchProgress(kWatchedVideoAchievement, 1);
  if (auto* dm = DailyTaskManager::Instance) dm->Inc(taskType::WatchAd, 1);
  CurrencyManager* cm = CurrencyManager::instance;
  switch (RewardNum) {
    case 0:
      if (cm) cm->AddCoins(1000);
      else NoReceiver(RewardNum, "currency manager");
      break;
    case 1:
      if (cm) cm->AddGems(100);
      else NoReceiver(RewardNum, "currency manager");
      break;
    case 2:
      if (!RewardHooks::LionUnlockStep()) NoReceiver(RewardNum, "lion screen");
      break;
    // Cards are counted across pages, four positions apart: reward 4 gives (4 - 3) * 4 = 4, the
    // first card of page 1.
    case 3:
    case 4:
    case 5:
      // The first card of page 0, 1 or 2.
      if (!RewardHooks::ShopCardReward((RewardNum - 3) * 4)) NoReceiver(RewardNum, "shop screen");
      break;
    case 6:
      if (GameUIManager::Instance) GameUIManager::Instance->Reward2x();
      else NoReceiver(RewardNum, "level result screen");
      break;
    default:
      break;
  }
}

void RewardAdPanels::RewardSuccess() { StartRoutine(ActPanel(reward)); }
void RewardAdPanels::SkippedAd() { StartRoutine(ActPanel(skipped)); }
void RewardAdPanels::NoAdAvailable() { StartRoutine(ActPanel(failed)); }

rt::Routine RewardAdPanels::ActPanel(rt::Ref<rt::SceneObject> panel) {
  if (panel) panel->SetActive(true);
  // The panel can be destroyed during the wait, so the reference is tested again afterwards.
  co_await rt::Wait(3.0f);
  if (panel) panel->SetActive(false);
}

void RewardAdPanels::Describe(rt::Json& out) const {
  out["isInstance"] = instance == this;
  out["reward"] = reward && reward->activeSelf();
  out["skipped"] = skipped && skipped->activeSelf();
  out["failed"] = failed && failed->activeSelf();
}

}  // namespace game
