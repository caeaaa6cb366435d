#pragma once
// Ad-unit ids, the video network's game id, the targeting keyword and the
// scene switches of the ad service, read from content/ads.json. The defaults
// are the house networks' test ids, so a missing file still gives test ads.
#include <string>
#include <vector>

#include "services/SimAdSettings.h"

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

  // The local networks: chance that a load finds an ad, and real seconds
  // from a request to its result.
  double fillRate = 1.0;
  double loadSeconds = 0.5;

  // How the ad screen shows one kind of full-screen ad, in real seconds: the
  // close button appears after closeAfter; at length the ad ends by itself,
  // watched to the end. A rewarded video closed before its length is skipped.
  struct FullScreenTiming {
    float closeAfter = 5.0f;
    float length = 15.0f;
  };
  FullScreenTiming interstitial{5.0f, 15.0f};
  FullScreenTiming video{5.0f, 15.0f};      // the video network's non-rewarded placement
  FullScreenTiming rewarded{0.0f, 15.0f};   // both networks' rewarded videos
  FullScreenTiming appOpen{2.0f, 8.0f};
  // Banners: canvas units per ad point, and the widest an adaptive
  // (screen-wide) banner grows, in points.
  float bannerPointScale = 1.4f;
  float bannerMaxWidth = 440.0f;

  // What the house ads show: the game's own lions, modes and shop.
  struct HouseAd {
    std::string sprite;    // the art, a sprite of the interface
    std::string headline;
    std::string body;
  };
  std::vector<HouseAd> houseAds{{"LionFace", "TEN LIONS, ONE PRIDE", "Unlock every lion of the savanna."}};

  // The simulated networks these settings ask for (reachable, seed 1).
  rt::SimAdSettings Networks() const;

  // Throws rt::ContentError naming the file and field.
  static AdsSettings Parse(const rt::ContentReader& r);
  // From content; bad content is logged as an error and the defaults are used.
  static AdsSettings Load();
  // From content when the content has the file (a game without ads has
  // none): the defaults otherwise, without a word.
  static AdsSettings LoadIfPresent();
};

}  // namespace game
