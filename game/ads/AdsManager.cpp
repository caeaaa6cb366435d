/*
 * Keeps a top banner, a big banner and one interstitial slot on the display network, and drives
 * two placements of the video network, all through the object held in the static instance. The
 * first object created takes that role and installs the hooks that leaving a level calls; OnBegin
 * then starts both networks and the first requests. Banners are created when asked for, while the
 * interstitial is fetched ahead so that ShowInter can use it at once. Video results come back
 * through the listener methods, because this object is passed along with each video call.
 */
#include "ads/AdsManager.h"

#include "ads/AdsSettings.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "device/Device.h"
#include "log/Log.h"
#include "menus/LevelAds.h"
#include "services/Services.h"

namespace game {

AdsManager* AdsManager::instance = nullptr;

namespace {

bool Reachable() { return rt::Device::IsReachable(); }

}  // namespace

AdsManager::AdsManager() { Apply(AdsSettings{}); }

// The constructor runs this with default settings, so the ids are usable before real settings
// arrive. Requests read the fields when they are made: a later Apply changes the next banner or
// interstitial, not one already loaded.
void AdsManager::Apply(const AdsSettings& s) {
  appId = s.appId;
  BannerAdId = s.BannerAdId;
  BigBannerAdId = s.BigBannerAdId;
  InterstitialAdId = s.InterstitialAdId;
  VideoGameId = s.VideoGameId;
  testAppId = s.testAppId;
  testBannerAdId = s.testBannerAdId;
  testInterstitialAdId = s.testInterstitialAdId;
  targetingKeyword = s.targetingKeyword;
  bHasBanner = s.bHasBanner;
  bShowBannerAtStart = s.bShowBannerAtStart;
  showTestAds = s.showTestAds;
}

void AdsManager::OnCreate() {
  if (instance && instance != this) {
    // The flag keeps OnBegin from starting the networks a second time should this object still get
    // that far before it is destroyed.
    duplicate_ = true;
    rt::Destroy(&gameObject());
    return;
  }
  instance = this;
  rt::DontDestroyOnLoad(&gameObject());
  // Leaving a level reaches the service through these, and skips the ads
  // once the service is gone.
  LevelAds::Install({
      [] {
        if (instance) instance->CloseBanner();
      },
      [] {
        if (instance) instance->ShowInter();
      },
      [] {
        if (instance) instance->ShowVideoAd();
      },
  });
}

void AdsManager::OnDestroy() {
  // The video network was handed a plain pointer to this object, so it has to be taken back before
  // the object goes away.
  rt::Services::Video().RemoveListener(this);
  if (interstitialRequest_) rt::Services::Display().CancelLoad(interstitialRequest_);
  interstitialRequest_ = 0;
  // A duplicate is destroyed through here too. Without this test it would clear the instance and
  // the level hooks that belong to the surviving manager.
  if (instance == this) {
    instance = nullptr;
    LevelAds::Clear();
  }
}

void AdsManager::OnBegin() {
  if (duplicate_ || instance != this) return;
  // Set before the network test, so an offline start reports ranBeginning true and initialised
  // false.
  ranBeginning_ = true;
  if (!Reachable()) {
    rt::Log::Info("Network Not Avaliable");
    return;
  }
  rt::Services::Display().Initialize([] {});
  if (bShowBannerAtStart) RequestBanner();
  RequestInterstitial();
  rt::VideoAdNetwork& video = rt::Services::Video();
  if (video.IsSupported()) rt::Log::Info(std::string(rt::Device::Platform()) + " supported by Advertisement");
  video.Initialize(VideoGameId, showTestAds, this);
  // Records that both Initialize calls were made, not that they succeeded; the video network's
  // outcome arrives in OnInitializationComplete or OnInitializationFailed.
  initialised_ = true;
}

// --- banners --------------------------------------------------------------

void AdsManager::RequestBanner() {
  if (!Reachable() || !bHasBanner) return;
  // A banner asked for again replaces the one on screen, so that a close
  // always takes away what is shown.
  if (bannerView) bannerView->Destroy();
  bannerView = rt::Services::Display().CreateBanner(showTestAds ? testBannerAdId : BannerAdId,
                                                    rt::AdSize::FullWidth(), rt::AdPosition::Top);
  // The non-rewarded video is loaded on the back of the banner, two seconds later. With bHasBanner
  // off, or no network at the time of the request, this line is not reached and ShowVideoAd
  // depends on some other call to LoadNonRewardedAd.
  Invoke([this] { LoadNonRewardedAd(); }, 2.0f);
  bannerView->Load();
}

void AdsManager::RequestBigBanner() {
  if (!Reachable() || !bHasBanner) return;
  if (bigBannerView) bigBannerView->Destroy();
  bigBannerView = rt::Services::Display().CreateBanner(showTestAds ? testBannerAdId : BigBannerAdId,
                                                       rt::AdSize::MediumRectangle(), rt::AdPosition::BottomLeft);
  bigBannerView->Load();
}

void AdsManager::ShowBanner() { RequestBanner(); }
void AdsManager::ShowBigBanner() { RequestBigBanner(); }
void AdsManager::ShowCB() {}

void AdsManager::CloseBanner() {
  // The pointer is kept after the close, so a non-null bannerView does not mean a banner is on
  // screen; Describe asks IsVisible as well. The next RequestBanner calls Destroy on this same
  // view again before replacing it.
  if (bannerView) bannerView->Destroy();
}

void AdsManager::CloseBigBanner() {
  if (bigBannerView) bigBannerView->Destroy();
}

// --- interstitial ---------------------------------------------------------

void AdsManager::RequestInterstitial() {
  if (!Reachable()) return;
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  // One slot: a load still on its way is replaced by the new one.
  rt::DisplayAdNetwork& display = rt::Services::Display();
  if (interstitialRequest_) display.CancelLoad(interstitialRequest_);
  interstitialRequest_ = 0;
  rt::Log::Info("Loading the interstitial ad.");
  rt::AdRequest request;
  if (!targetingKeyword.empty()) request.keywords.push_back(targetingKeyword);
  // The load can finish after this object is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  rt::Ref<AdsManager> self = this;
  interstitialRequest_ = display.LoadInterstitial(
      showTestAds ? testInterstitialAdId : InterstitialAdId, request,
      [self](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError& error) {
        if (self) self->OnInterstitialLoaded(std::move(ad), error);
      });
}

void AdsManager::OnInterstitialLoaded(std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError& error) {
  // Cleared on success and failure alike, so a finished load is never cancelled later. A failed
  // load is not retried here: the slot stays empty until the next RequestInterstitial.
  interstitialRequest_ = 0;
  if (!ad) {
    rt::Log::Error("interstitial ad failed to load an ad with error : " + error.ToString());
    return;
  }
  rt::Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
  interstitialAd = std::move(ad);
  HookInterstitial(*interstitialAd);
}

// Shows only an ad that is ready now. Otherwise it starts a load for a later call and returns with
// nothing shown. Calling it while a load is pending cancels that load and begins again, so the
// wait starts over.
void AdsManager::ShowInter() {
  if (!Reachable()) return;
  if (interstitialAd && interstitialAd->CanShow()) {
    rt::Log::Info("Showing interstitial ad.");
    interstitialAd->Show();
  } else {
    RequestInterstitial();
  }
}

// --- video network --------------------------------------------------------

void AdsManager::LoadRewardedAd() {
  if (Reachable()) rt::Services::Video().Load(REWARDED_VIDEO_PLACEMENT, this);
}

void AdsManager::ShowRewardedAd() {
  if (Reachable()) rt::Services::Video().Show(REWARDED_VIDEO_PLACEMENT, this);
}

void AdsManager::LoadNonRewardedAd() {
  if (Reachable()) rt::Services::Video().Load(VIDEO_PLACEMENT, this);
}

void AdsManager::ShowVideoAd() {
  if (Reachable()) rt::Services::Video().Show(VIDEO_PLACEMENT, this);
}

void AdsManager::Describe(rt::Json& out) const {
  out["isInstance"] = instance == this;
  out["initialised"] = initialised_;
  out["ranBeginning"] = ranBeginning_;
  out["showTestAds"] = showTestAds;
  out["bHasBanner"] = bHasBanner;
  out["bShowBannerAtStart"] = bShowBannerAtStart;
  out["BannerAdId"] = BannerAdId;
  out["BigBannerAdId"] = BigBannerAdId;
  out["InterstitialAdId"] = InterstitialAdId;
  out["VideoGameId"] = VideoGameId;
  out["bannerShown"] = bannerView && bannerView->IsVisible();
  out["bigBannerShown"] = bigBannerView && bigBannerView->IsVisible();
  out["interstitialReady"] = interstitialAd && interstitialAd->CanShow();
  out["interstitialLoading"] = interstitialRequest_ != 0;
}

}  // namespace game
