#pragma once
// The one ad service of the run: banners and interstitials from the display
// network, the "video" and "rewardedVideo" placements from the video network.
// Every request and show needs network reachability; without it the call does
// nothing. Kept alive across scene loads; a later duplicate removes itself.
// Nothing here grants anything: rewarded offers live in RewardedAdManager.
#include <memory>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "services/DisplayAdNetwork.h"
#include "services/VideoAdNetwork.h"

namespace game {

struct AdsSettings;

class AdsManager : public rt::Behaviour, public rt::VideoAdListener {
 public:
  static constexpr const char* BANNER_PLACEMENT = "banner";
  static constexpr const char* VIDEO_PLACEMENT = "video";
  static constexpr const char* REWARDED_VIDEO_PLACEMENT = "rewardedVideo";

  std::shared_ptr<rt::FullScreenAd> interstitial;  // unused: the slot is interstitialAd
  std::string appId;
  std::string BannerAdId;
  std::string BigBannerAdId;
  std::string InterstitialAdId;
  std::shared_ptr<rt::BannerView> bannerView;
  std::shared_ptr<rt::BannerView> bigBannerView;
  rt::AdPosition BannerAdPosition = rt::AdPosition::Top;  // the top banner is always at the top
  bool bHasBanner = true;
  bool bShowBannerAtStart = false;
  std::string VideoGameId;
  static AdsManager* instance;
  bool showTestAds = true;
  std::string testAppId, testBannerAdId, testInterstitialAdId;
  std::shared_ptr<rt::FullScreenAd> interstitialAd;
  // The request's one targeting keyword.
  std::string targetingKeyword;

  AdsManager();
  // Ids, keyword and switches from the settings.
  void Apply(const AdsSettings& s);

  void RequestBanner();
  void RequestBigBanner();
  void RequestInterstitial();
  void ShowBanner();
  void ShowBigBanner();
  void ShowInter();
  void ShowCB();
  void LoadRewardedAd();
  void ShowRewardedAd();
  void LoadNonRewardedAd();
  void ShowVideoAd();
  void CloseBanner();
  void CloseBigBanner();

  // Video network listener: log lines only.
  void OnInitializationComplete() override;
  void OnInitializationFailed(rt::AdErrorCode error, std::string_view message) override;
  void OnAdLoaded(std::string_view placementId) override;
  void OnAdFailedToLoad(std::string_view placementId, rt::AdErrorCode error, std::string_view message) override;
  void OnShowFailure(std::string_view placementId, rt::AdErrorCode error, std::string_view message) override;
  void OnShowStart(std::string_view placementId) override;
  void OnShowClick(std::string_view placementId) override;
  void OnShowComplete(std::string_view placementId, rt::VideoCompletion completion) override;

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void OnInterstitialLoaded(std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError& error);
  void HookInterstitial(rt::FullScreenAd& ad);
  bool duplicate_ = false;
  bool ranBeginning_ = false;  // the beginning ran (with or without a network)
  bool initialised_ = false;  // both networks were initialised
  int interstitialRequest_ = 0;  // pending load, 0 when none
};

}  // namespace game
