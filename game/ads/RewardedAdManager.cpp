/*
 * Holds a single rewarded video and carries one reward number from the request to the payout.
 * ShowRewardedAd stores the number and shows the video if it can; the video's callbacks then lead
 * either to GiveReward or to AdSkipped, and both paths load a replacement. loadRequest_ is nonzero
 * while a load is pending, and callbacks hold a checked reference because the manager may be gone
 * when they arrive.
 */
#include "ads/RewardedAdManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardAdPanels.h"
#include "log/Log.h"
#include "services/Services.h"

namespace game {

RewardedAdManager* RewardedAdManager::instance = nullptr;

void RewardedAdManager::OnBegin() {
  instance = this;
  // AdsManager must already have set its instance; otherwise no load starts here and the first
  // ShowRewardedAd tries again.
  if (AdsManager::instance) CreateRewardedAd();
}

void RewardedAdManager::OnDestroy() {
  if (loadRequest_) rt::Services::Display().CancelLoad(loadRequest_);
  loadRequest_ = 0;
  // Cleared only if it still points here, so a late removal does not drop a newer manager.
  if (instance == this) instance = nullptr;
}

void RewardedAdManager::CreateRewardedAd() {
  // Without the ad service there is nothing to load from.
  const AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  rt::DisplayAdNetwork& display = rt::Services::Display();
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  // Drop the earlier request so that one load at a time is tracked by loadRequest_.
  if (loadRequest_) display.CancelLoad(loadRequest_);
  rt::Ref<RewardedAdManager> self = this;
  // A failed load stays silent: the next request finds nothing and reloads.
  loadRequest_ = display.LoadRewarded(ads->showTestAds ? testRewardedAdId : rewardedAdId, rt::AdRequest{},
                                      [self](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError&) {
                                        if (!self) return;
                                        self->loadRequest_ = 0;
                                        if (ad) self->OnLoaded(std::move(ad));
                                      });
}

void RewardedAdManager::OnLoaded(std::shared_ptr<rt::FullScreenAd> ad) {
  rewardedAd = std::move(ad);
  rt::Log::Info("HandleRewardedAdLoaded");
  rt::Ref<RewardedAdManager> self = this;
  // One video pays once, whatever its network reports.
  auto earned = std::make_shared<bool>(false);
  rewardedAd->OnFullScreenFailed = [](const rt::AdError&) { rt::Log::Info("HandleRewardedAdFailedToShow"); };
  rewardedAd->OnUserEarnedReward = [self, earned](const rt::AdReward&) {
    if (*earned) return;
    *earned = true;
    if (self) self->GiveReward();
    rt::Log::Info("HandleUserEarnedReward");
  };
  // Closed before its end: the offer's skipped path, nothing paid, and the
  // next video loads so that the offer can be taken again.
  rewardedAd->OnFullScreenClosed = [self, earned] {
    // After a reward, GiveReward has already started the next load, so closing has nothing left to
    // do.
    if (*earned || !self) return;
    self->AdSkipped();
    self->CreateRewardedAd();
  };
}

void RewardedAdManager::ShowRewardedAd(int Num) {
  // Stored even when no video is ready; GiveReward reads it when the reward is earned.
  rewardNum = Num;
  if (IsLoaded()) {
    rewardedAd->Show();
    rt::Log::Info("AdLoaded");
  } else {
    // The request is not queued: the player gets the notice now and must ask again once the new
    // video has loaded.
    CreateRewardedAd();
    NoAdAvailable();
    rt::Log::Info("NotLoaded");
  }
}

void RewardedAdManager::GiveReward() {
  rt::Log::Info("RewardGiven");
  if (RewardAdPanels* panels = RewardAdPanels::instance) {
    panels->CheckAndGiveReward(rewardNum);
    panels->RewardSuccess();
  } else {
    rt::Log::Warn("reward " + std::to_string(rewardNum) + " not granted: no reward panels in the scene");
  }
  CreateRewardedAd();
}

void RewardedAdManager::NoAdAvailable() {
  if (RewardAdPanels::instance) RewardAdPanels::instance->NoAdAvailable();
  rt::Log::Info("No Ad");
}

void RewardedAdManager::AdSkipped() {
  if (RewardAdPanels::instance) RewardAdPanels::instance->SkippedAd();
  rt::Log::Info("Ad Skipped");
}

void RewardedAdManager::Describe(rt::Json& out) const {
  out["isInstance"] = instance == this;
  out["rewardNum"] = rewardNum;
  out["loaded"] = IsLoaded();
  out["loading"] = loadRequest_ != 0;
  out["rewardedAdId"] = rewardedAdId;
}

void OfferRewardedVideo(int rewardNum) {
  if (RewardedAdManager::instance) {
    RewardedAdManager::instance->ShowRewardedAd(rewardNum);
    return;
  }
  if (RewardAdPanels::instance) RewardAdPanels::instance->NoAdAvailable();
  rt::Log::Info("No Ad");
}

}  // namespace game
