#include "ads/AdsSettings.h"

#include "content/Content.h"
#include "content/ContentReader.h"
#include "log/Log.h"

namespace game {

AdsSettings AdsSettings::Parse(const rt::ContentReader& r) {
  r.OnlyFields({"display", "video", "scene"});
  AdsSettings s;
  const rt::ContentReader d = r.Child("display");
  d.OnlyFields({"appId", "BannerAdId", "BigBannerAdId", "InterstitialAdId", "rewardedAdId", "appOpenAdId",
                "testAppId", "testBannerAdId", "testInterstitialAdId", "testRewardedAdId", "targetingKeyword"});
  s.appId = d.Name("appId");
  s.BannerAdId = d.Name("BannerAdId");
  s.BigBannerAdId = d.Name("BigBannerAdId");
  s.InterstitialAdId = d.Name("InterstitialAdId");
  s.rewardedAdId = d.Name("rewardedAdId");
  s.appOpenAdId = d.Name("appOpenAdId");
  s.testAppId = d.Name("testAppId");
  s.testBannerAdId = d.Name("testBannerAdId");
  s.testInterstitialAdId = d.Name("testInterstitialAdId");
  s.testRewardedAdId = d.Name("testRewardedAdId");
  s.targetingKeyword = d.Name("targetingKeyword");

  const rt::ContentReader v = r.Child("video");
  v.OnlyFields({"VideoGameId"});
  s.VideoGameId = v.String("VideoGameId");

  const rt::ContentReader sc = r.Child("scene");
  sc.OnlyFields({"bHasBanner", "bShowBannerAtStart", "showTestAds"});
  s.bHasBanner = sc.Bool("bHasBanner");
  s.bShowBannerAtStart = sc.Bool("bShowBannerAtStart");
  s.showTestAds = sc.Bool("showTestAds");
  return s;
}

AdsSettings AdsSettings::Load() {
  try {
    return Parse(rt::Content::Read(kContentFile));
  } catch (const std::exception& e) {
    rt::Log::Error(e.what());
    return AdsSettings{};
  }
}

}  // namespace game
