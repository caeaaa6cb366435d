/*
 * Loads an app-open ad once the display network is initialised and tries to show it shortly after
 * the start and after each return to the foreground. Loading and showing run independently and
 * meet only in appOpenAd: the delayed attempt shows whatever is ready by then. Closing an ad, or
 * failing to open it, loads the next one.
 */
#include "ads/AppOpen.h"

#include <string>

#include "ads/Discarded.h"
#include "log/Log.h"
#include "services/Services.h"

namespace game {

void AppOpen::OnBegin() {
  if (ads::Discarded(*this)) return;
  rt::Ref<AppOpen> self = this;
  stateListener_ = ads::AppStateChanged().Add([self](ads::AppState state) {
    if (self) self->OnAppStateChanged(state);
  });
  rt::Services::Display().Initialize([self] {
    if (self) self->LoadAppOpenAd();
  });
  // Started without waiting for the load. If no ad has arrived when the delay ends, the attempt is
  // logged and dropped, and the next one comes with a return to the foreground.
  StartRoutine(ShowAfterDelay());
}

void AppOpen::OnDestroy() {
  // Zero means no listener. An object that OnBegin turned away has neither a listener nor a load,
  // so both steps are skipped for it.
  if (stateListener_) ads::AppStateChanged().Remove(stateListener_);
  stateListener_ = 0;
  if (loadRequest_) rt::Services::Display().CancelLoad(loadRequest_);
  loadRequest_ = 0;
}

void AppOpen::LoadAppOpenAd() {
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  rt::DisplayAdNetwork& display = rt::Services::Display();
  // Only one load may be pending; without the cancel, an older result could still arrive and clear
  // the id of the newer request.
  if (loadRequest_) display.CancelLoad(loadRequest_);
  rt::Log::Info("Loading the app open ad.");
  rt::Ref<AppOpen> self = this;
  loadRequest_ = display.LoadAppOpen(_adUnitId, rt::AdOrientation::Landscape,
                                     [self](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError& error) {
                                       if (!self) return;
                                       // Cleared before the result is examined, so a failure also
                                       // leaves no load pending. A failed load is not repeated
                                       // from here.
                                       self->loadRequest_ = 0;
                                       if (!ad) {
                                         rt::Log::Error("app open ad failed to load an ad with error : " +
                                                        error.ToString());
                                         return;
                                       }
                                       rt::Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
                                       self->appOpenAd = std::move(ad);
                                       self->Hook(*self->appOpenAd);
                                     });
}

void AppOpen::Hook(rt::FullScreenAd& ad) {
  rt::Ref<AppOpen> self = this;
  ad.OnPaid = [](const rt::AdValue& v) {
    rt::Log::Info("App open ad paid " + std::to_string(v.micros) + " " + v.currency + ".");
  };
  ad.OnImpressionRecorded = [] { rt::Log::Info("App open ad recorded an impression."); };
  ad.OnClicked = [] { rt::Log::Info("App open ad was clicked."); };
  ad.OnFullScreenOpened = [] { rt::Log::Info("App open ad full screen content opened."); };
  ad.OnFullScreenClosed = [self] {
    rt::Log::Info("App open ad full screen content closed.");
    // A shown ad is used up, so its replacement is requested now to be ready for a later return to
    // the foreground.
    if (self) self->LoadAppOpenAd();
  };
  ad.OnFullScreenFailed = [self](const rt::AdError& error) {
    rt::Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
    if (self) self->LoadAppOpenAd();
  };
}

rt::Routine AppOpen::ShowAfterDelay() {
  // Each start of this routine makes a single attempt after 0.2 seconds; it does not keep polling
  // for an ad.
  co_await rt::Wait(0.2f);
  ShowAppOpenAd();
}

void AppOpen::ShowAppOpenAd() {
  if (appOpenAd && appOpenAd->CanShow()) {
    rt::Log::Info("Showing app open ad.");
    appOpenAd->Show();
  } else {
    rt::Log::Error("App open ad is not ready yet.");
  }
}

void AppOpen::OnAppStateChanged(ads::AppState state) {
  rt::Log::Info(std::string("App State changed to : ") + ads::AppStateName(state));
  // Other state changes are only logged.
  if (state == ads::AppState::Foreground) StartRoutine(ShowAfterDelay());
}

void AppOpen::Describe(rt::Json& out) const {
  out["_adUnitId"] = _adUnitId;
  out["ready"] = appOpenAd && appOpenAd->CanShow();
  out["loading"] = loadRequest_ != 0;
}

}  // namespace game
