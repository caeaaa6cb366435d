/*
 * Turns the ads content file into one settings value, section by section, with ranges on the
 * numbers. LoadIfPresent checks that the file exists and hands over to Load, which reads it and
 * calls Parse. Parse reports bad content by throwing, and Load turns that into a log line and the
 * defaults, so callers of either loader get a usable value.
 */
#include "ads/AdsSettings.h"

#include <filesystem>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "log/Log.h"

namespace game {

AdsSettings AdsSettings::Parse(const rt::ContentReader& r) {
  // Each section lists its accepted names before reading them, so a new setting has to be added to
  // the list as well as to the reads.
  r.OnlyFields({"display", "video", "scene", "network", "screen", "houseAds"});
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

  const rt::ContentReader n = r.Child("network");
  n.OnlyFields({"fillRate", "loadSeconds"});
  s.fillRate = n.Float("fillRate", 0.0f, 1.0f);
  s.loadSeconds = n.Float("loadSeconds", 0.0f, 60.0f);

  const rt::ContentReader scr = r.Child("screen");
  scr.OnlyFields({"banner", "interstitial", "video", "rewarded", "appOpen"});
  const rt::ContentReader b = scr.Child("banner");
  b.OnlyFields({"pointScale", "maxWidth"});
  s.bannerPointScale = b.Float("pointScale", 0.25f, 4.0f);
  s.bannerMaxWidth = b.Float("maxWidth", 100.0f, 2000.0f);
  const auto timing = [&](const char* kind) {
    const rt::ContentReader k = scr.Child(kind);
    k.OnlyFields({"closeAfter", "length"});
    FullScreenTiming t;
    // Read before closeAfter because it is that field's upper limit: with a length of 15,
    // closeAfter may run from 0 to 15, and 20 is out of range.
    t.length = k.Float("length", 1.0f, 120.0f);
    // A close button that never comes would leave the player waiting for the end.
    t.closeAfter = k.Float("closeAfter", 0.0f, t.length);
    return t;
  };
  s.interstitial = timing("interstitial");
  s.video = timing("video");
  s.rewarded = timing("rewarded");
  s.appOpen = timing("appOpen");

  // The struct starts with one built-in house ad. Without the clear, three ads in the content
  // would give a list of four.
  s.houseAds.clear();
  for (const rt::ContentReader& h : r.Array("houseAds", 1, 16)) {
    h.OnlyFields({"sprite", "headline", "body"});
    s.houseAds.push_back({h.Name("sprite"), h.Name("headline"), h.String("body")});
  }
  return s;
}

// Only these two values are carried over; the remaining simulation settings keep their own
// defaults.
rt::SimAdSettings AdsSettings::Networks() const {
  rt::SimAdSettings n;
  n.fillRate = fillRate;
  n.loadDelay = loadSeconds;
  return n;
}

AdsSettings AdsSettings::LoadIfPresent() {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::path(rt::Content::Root()) / rt::Content::FileFor(kContentFile);
  // With the error code passed in, a failed lookup does not throw; it counts as a missing file and
  // gives the defaults.
  if (!std::filesystem::exists(file, ec)) return AdsSettings{};
  return Load();
}

AdsSettings AdsSettings::Load() {
  try {
    // Parse fills a local value, so an error halfway through yields the full defaults, never a
    // mixture of read and default fields.
    return Parse(rt::Content::Read(kContentFile));
  } catch (const std::exception& e) {
    rt::Log::Error(e.what());
    return AdsSettings{};
  }
}

}  // namespace game
