/*
 * Runs one video offer from start to notice. WatchVideo shows the placement, the network answers
 * through OnShowFailure or OnShowComplete, and both feed HandleAdResult, which records the outcome
 * and starts the matching panel and payout. Timed steps run as routines, so panels hide themselves
 * a moment later; watching_ blocks a second video until the first has reported back.
 */
#include "ads/RewardedVideo.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardHooks.h"
#include "core/SceneObject.h"
#include "device/Device.h"
#include "hud/GameUIManager.h"
#include "menus/AudioManager.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "services/Services.h"
#include "ui/Text.h"

namespace game {

namespace {

void SetShown(const rt::Ref<rt::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

void RewardedVideo::OnCreate() {
  RegisterOperation("WatchVideo", [this] { WatchVideo(); });
  RegisterOperation("Reward2X", [this] { Reward2X(); });
}

void RewardedVideo::OnBegin() {
  // The first start writes the default, so with the default fields the text reads "coins: 100"; a
  // stored value is left as it is.
  if (!rt::Prefs::HasKey(key)) {
    rt::Prefs::SetInt(key, defaultvalue);
    rt::Prefs::Flush();
  }
  if (rewardText) rewardText->text = key + ": " + std::to_string(rt::Prefs::GetInt(key, defaultvalue));
}

// WatchVideo hands the network a plain pointer to this object, so it must be withdrawn before the
// object goes.
void RewardedVideo::OnDestroy() { rt::Services::Video().RemoveListener(this); }

// Just picks what the next finished video pays; WatchVideo does the showing.
void RewardedVideo::ShowRewardedVideo(int Num) { rewardNum = Num; }

void RewardedVideo::WatchVideo() {
  if (watching_) return;
  // Being offline fails before watching_ is set, so the offer can be tried again at once.
  if (!rt::Device::IsReachable()) {
    HandleAdResult(AdResult::Failed);
    return;
  }
  watching_ = true;
  rt::Services::Video().Show(AdsManager::REWARDED_VIDEO_PLACEMENT, this);
}

void RewardedVideo::OnShowFailure(std::string_view, rt::AdErrorCode, std::string_view) {
  watching_ = false;
  HandleAdResult(AdResult::Failed);
  // The placement was not ready: ask for the next one.
  if (AdsManager::instance) AdsManager::instance->LoadRewardedAd();
}

void RewardedVideo::OnShowComplete(std::string_view, rt::VideoCompletion completion) {
  watching_ = false;
  HandleAdResult(completion == rt::VideoCompletion::COMPLETED ? AdResult::Finished : AdResult::Skipped);
  if (AdsManager::instance) AdsManager::instance->LoadRewardedAd();
}

void RewardedVideo::HandleAdResult(AdResult result) {
  switch (result) {
    case AdResult::Failed:
      RewardedAdState = 2;
      if (ShowDialogues) NoAdAvailable();
      break;
    case AdResult::Skipped:
      RewardedAdState = 3;
      if (ShowDialogues) SkippedAd();
      break;
    case AdResult::Finished:
      RewardedAdState = 1;
      // With ShowDialogues off, a finished video is recorded in RewardedAdState and pays nothing
      // here.
      if (!ShowDialogues) break;
      if (rewardNum == 0) {
        GiveReward();
        SetShown(Reward, true);
      } else if (rewardNum == 1) {
        StartRoutine(RaiseCo());
        SetShown(Reward, true);
      }
      break;
  }
}

void RewardedVideo::Reward2X() { StartRoutine(RaiseCo()); }

rt::Routine RewardedVideo::RaiseCo() {
  if (GameUIManager::Instance) GameUIManager::Instance->Reward2x();
  co_await rt::Wait(2.0f);
  SetShown(Reward, false);
}

void RewardedVideo::GiveReward() {
  PlaySound("CheckPoint");
  SetShown(Reward, true);
  StartRoutine(GiveRewardCo());
}

// The payout and the panel run side by side: coins come after 1 s if no menu takes over, and the
// panel goes after 2 s.
rt::Routine RewardedVideo::GiveRewardCo() {
  // The menu runs its own free-video sequence; without a menu this offer
  // pays the same itself.
  if (!RewardHooks::MenuFreeVideoReward()) StartRoutine(FreeVideoCoinsCo());
  co_await rt::Wait(2.0f);
  SetShown(Reward, false);
}

rt::Routine RewardedVideo::FreeVideoCoinsCo() {
  co_await rt::Wait(1.0f);
  if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(1000);
}

void RewardedVideo::SkippedAd() { Flash(Skipped); }
void RewardedVideo::NoAdAvailable() { Flash(Failed); }

void RewardedVideo::Flash(const rt::Ref<rt::SceneObject>& panel) {
  PlaySound("CheckPoint");
  SetShown(panel, true);
  StartRoutine(HideAfter(panel, 2.0f));
}

// Takes its own copy of the reference, because the routine is still waiting after Flash has
// returned.
rt::Routine RewardedVideo::HideAfter(rt::Ref<rt::SceneObject> panel, float seconds) {
  co_await rt::Wait(seconds);
  SetShown(panel, false);
}

void RewardedVideo::Describe(rt::Json& out) const {
  out["key"] = key;
  out["defaultvalue"] = defaultvalue;
  out["ShowDialogues"] = ShowDialogues;
  out["rewardNum"] = rewardNum;
  out["RewardedAdState"] = RewardedAdState;
  out["watching"] = watching_;
}

}  // namespace game
