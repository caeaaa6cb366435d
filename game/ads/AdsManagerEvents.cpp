// What the ad networks report back to the ad service: the interstitial's
// events and the video network's results. Log lines only, except that an
// interstitial opening, closing or failing refills the slot.
#include <string>

#include "ads/AdsManager.h"
#include "log/Log.h"

namespace game {

// Attaches the handlers to one loaded ad. Each load delivers a new ad object, so
// OnInterstitialLoaded has to call this every time. Handlers that reach back to the manager go
// through a Ref and test it, since the ad is shared and may outlive the manager; the purely
// logging ones capture nothing.
void AdsManager::HookInterstitial(rt::FullScreenAd& ad) {
  rt::Ref<AdsManager> self = this;
  ad.OnPaid = [](const rt::AdValue& v) {
    // The amount is logged as the raw micros count, with no conversion to whole currency units.
    rt::Log::Info("Interstitial ad paid " + std::to_string(v.micros) + " " + v.currency + ".");
  };
  ad.OnImpressionRecorded = [] { rt::Log::Info("Interstitial ad recorded an impression."); };
  ad.OnClicked = [] { rt::Log::Info("Interstitial ad was clicked."); };
  ad.OnFullScreenOpened = [self] {
    if (self) self->RequestInterstitial();
    rt::Log::Info("Interstitial ad full screen content opened.");
  };
  ad.OnFullScreenClosed = [self] {
    if (self) self->RequestInterstitial();
    rt::Log::Info("Interstitial ad full screen content closed.");
  };
  // An ad that fails to open is replaced at once, unlike a failed load, which OnInterstitialLoaded
  // only logs.
  ad.OnFullScreenFailed = [self](const rt::AdError& error) {
    if (self) self->RequestInterstitial();
    rt::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
  };
}

void AdsManager::OnInitializationComplete() { rt::Log::Info("Init Success"); }

void AdsManager::OnInitializationFailed(rt::AdErrorCode error, std::string_view message) {
  rt::Log::Info("Init Failed: [" + std::string(rt::AdErrorName(error)) + "]: " + std::string(message));
}

// Nothing is remembered about a finished load: ShowVideoAd and ShowRewardedAd call Show without
// checking for one, and a refusal is reported through OnShowFailure.
void AdsManager::OnAdLoaded(std::string_view placementId) {
  rt::Log::Info("Load Success: " + std::string(placementId));
}

void AdsManager::OnAdFailedToLoad(std::string_view placementId, rt::AdErrorCode error, std::string_view message) {
  rt::Log::Info("Load Failed: [" + std::string(rt::AdErrorName(error)) + ":" + std::string(placementId) + "] " +
                std::string(message));
}

void AdsManager::OnShowFailure(std::string_view /*placementId*/, rt::AdErrorCode error, std::string_view message) {
  rt::Log::Info("OnShowFailure: [" + std::string(rt::AdErrorName(error)) + "]: " + std::string(message));
}

void AdsManager::OnShowStart(std::string_view placementId) {
  rt::Log::Info("OnShowStart: " + std::string(placementId));
}

void AdsManager::OnShowClick(std::string_view placementId) {
  rt::Log::Info("OnShowClick: " + std::string(placementId));
}

// Called for both placements, so the completion value and the placement id are both needed to tell
// a watched rewarded video from a skipped one in the log.
void AdsManager::OnShowComplete(std::string_view placementId, rt::VideoCompletion completion) {
  rt::Log::Info("OnShowComplete: [" + std::string(rt::VideoCompletionName(completion)) + "]: " +
                std::string(placementId));
}

}  // namespace game
