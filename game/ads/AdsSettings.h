#pragma once
// Ad-unit ids, the video network's game id, the targeting keyword and the
// scene switches of the ad service, read from content/ads.json. The defaults
// are the house networks' test ids, so a missing file still gives test ads.
#include <string>

namespace rt {
class ContentReader;
}

namespace game {

struct AdsSettings {
  static constexpr const char* kContentFile = "ads.json";

  // Display network.
  std::string appId = "test-display/app";
  std::string BannerAdId = "test-display/banner";
  std::string BigBannerAdId = "test-display/banner";
  std::string InterstitialAdId = "test-display/interstitial";
  std::string rewardedAdId = "test-display/rewarded";
  std::string appOpenAdId = "test-display/app-open";
  std::string testAppId = "test-display/app";
  std::string testBannerAdId = "test-display/banner";
  std::string testInterstitialAdId = "test-display/interstitial";
  std::string testRewardedAdId = "test-display/rewarded";
  std::string targetingKeyword = "game";
  // Video network; empty until set.
  std::string VideoGameId;
  // Scene switches.
  bool bHasBanner = true;
  bool bShowBannerAtStart = false;
  bool showTestAds = true;

  // Throws rt::ContentError naming the file and field.
  static AdsSettings Parse(const rt::ContentReader& r);
  // From content; bad content is logged as an error and the defaults are used.
  static AdsSettings Load();
};

}  // namespace game
