// The surviving ad objects as the scene builders make them, the analytics
// set-up that comes with them, and the check of content/ads.json.
#include <string>
#include <vector>

#include "ads/AdObjects.h"
#include "ads/AnalyticsInit.h"
#include "ads/AppOpen.h"
#include "content/ContentError.h"
#include "test_ads_fixture.h"

namespace {

using game::AdsManager;

// Builds the ad objects by loading scenes, then judges them from the object list and the captured
// log. Both registered scenes use the same builder, so a later load brings a second set while the
// first is still alive, which is how duplicates are provoked. Analytics is checked through the
// same scene load, with its status set beforehand. The settings checks need no scene: they put a
// spoiled ads.json in place and compare what the content check reports with what loading the
// settings gives.
class AdObjects : public AdsTest {
 protected:
  // Fresh() reaches this through the virtual SetUp and TearDown, so a table of cases drops and
  // renews the scene registrations between its rows.
  void SetUp() override {
    AdsTest::SetUp();
    auto& scenes = rt::Engine::Get().scenes();
    for (int i = 0; i < 2; ++i)
      scenes.Register(i, "Scene" + std::to_string(i), [](rt::Scene&) { game::BuildAdObjects(); });
  }
  void TearDown() override {
    rt::Engine::Get().scenes().ClearRegistrations();
    AdsTest::TearDown();
  }
  // Counts by object name over the objects the engine walks, so a duplicate that failed to remove
  // itself would raise the number above one.
  static int CountOf(const char* name) {
    int n = 0;
    rt::ForEachObject([&](rt::SceneObject& o) { n += o.name == name ? 1 : 0; });
    return n;
  }
  // The half second after the load gives new objects frames in which to begin or, as duplicates,
  // to remove themselves.
  void Load(int scene) {
    rt::Engine::Get().scenes().LoadImmediate(scene);
    Run(0.5f);
  }
};

TEST_F(AdObjects, TheFirstServiceSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
  Load(0);
  // Kept as a raw pointer so that the later comparison shows the same object survived, not merely
  // that some service exists.
  AdsManager* first = AdsManager::instance;
  ASSERT_NE(first, nullptr);
  Load(1);
  Load(0);
  EXPECT_EQ(AdsManager::instance, first);
  EXPECT_EQ(CountOf("AdsManager"), 1);
  EXPECT_EQ(CountOf("AppOpen"), 1);
  EXPECT_EQ(CountOf("GAManager"), 1);
  EXPECT_TRUE(game::LevelAds::Installed()) << "a duplicate going away leaves the service's calls in place";
  // The duplicates sat their beginning out: one set-up of each part.
  EXPECT_EQ(Count(rt::LogKind::Info, "Loading the interstitial ad."), 1);
  EXPECT_EQ(Count(rt::LogKind::Info, "Loading the app open ad."), 1);
  EXPECT_EQ(Count(rt::LogKind::Info, "Analytics initialised"), 1);
  // Three loads would give six of these lines if each duplicate also began.
  EXPECT_EQ(Count(rt::LogKind::Ad, "init display-network"), 2);  // the service and its app-open ad
  EXPECT_EQ(first->gameObject().GetComponentInChildren<game::AppOpen>()->_adUnitId, "savanna-display/app-open");
}

TEST_F(AdObjects, AnalyticsReportsWhetherItsDependenciesResolved) {
  const struct {
    rt::AnalyticsStatus status;
    rt::LogKind kind;
    const char* line;
  } cases[] = {
      {rt::AnalyticsStatus::Available, rt::LogKind::Info, "Analytics initialised"},
      {rt::AnalyticsStatus::Unavailable, rt::LogKind::Error,
       "Could not resolve all analytics dependencies: Unavailable"},
  };
  for (const auto& c : cases) {
    // Fresh() has to come before SetStatus because SetUp resets analytics, and the status has to
    // be set before the load that reads it.
    Fresh();
    rt::Analytics::SetStatus(c.status);
    Load(0);
    EXPECT_EQ(Count(c.kind, c.line), 1) << c.line;
    // Events go out either way.
    rt::Analytics::LogEvent("Level-Started : Mode-Free ");
    EXPECT_EQ(Count(rt::LogKind::Event, "Level-Started : Mode-Free "), 1);
  }
}

TEST_F(AdObjects, TheContentCheckNamesTheFileAndFieldOfBadAdSettings) {
  // One problem is expected per file, even where several fields are absent: the first row has an
  // empty display and scene but only display.appId is named. In the last row the unknown key vidoe
  // is reported ahead of the fields missing from display.
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"display": {}, "video": {"VideoGameId": ""}, "scene": {}})", "display.appId"},
      {R"({"display": {"appId": "a", "BannerAdId": "b", "BigBannerAdId": "c", "InterstitialAdId": "d",
          "rewardedAdId": "e", "appOpenAdId": "f", "testAppId": "g", "testBannerAdId": "h",
          "testInterstitialAdId": "i", "testRewardedAdId": "j", "targetingKeyword": "k"},
          "video": {"VideoGameId": ""}, "scene": {"bHasBanner": "yes", "bShowBannerAtStart": false,
          "showTestAds": true}})",
       "scene.bHasBanner"},
      {R"({"display": {"appId": "a", "BannerAdId": "", "BigBannerAdId": "c", "InterstitialAdId": "d",
          "rewardedAdId": "e", "appOpenAdId": "f", "testAppId": "g", "testBannerAdId": "h",
          "testInterstitialAdId": "i", "testRewardedAdId": "j", "targetingKeyword": "k"},
          "video": {"VideoGameId": ""}, "scene": {"bHasBanner": true, "bShowBannerAtStart": false,
          "showTestAds": true}})",
       "display.BannerAdId"},
      {R"({"display": {}, "video": {"VideoGameId": ""}, "scene": {}, "vidoe": {}})", "vidoe"},
  };
  // The untouched content must pass first, or the single-problem checks below would prove nothing.
  // The streamed front() is evaluated only on failure, when the list has an entry.
  EXPECT_TRUE(rt::Content::CheckAll().empty()) << rt::Content::CheckAll().front();
  for (const auto& c : cases) {
    Fresh();
    UseContent("ads.json", c.text);
    const std::vector<std::string> problems = rt::Content::CheckAll();
    ASSERT_EQ(problems.size(), 1u) << c.field;
    EXPECT_NE(problems[0].find("content/ads.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.field), std::string::npos) << problems[0];
    // A build on bad settings says why and falls back to test ads.
    const game::AdsSettings s = game::AdsSettings::Load();
    EXPECT_TRUE(s.showTestAds);
    // The second row has a well-formed InterstitialAdId of "d", yet the default is expected, so
    // one bad field discards the whole file instead of just itself.
    EXPECT_EQ(s.InterstitialAdId, game::AdsSettings{}.InterstitialAdId);
    EXPECT_EQ(Errors().back(), problems[0]);
  }
}

TEST_F(AdObjects, TheAdScreensSettingsAreCheckedFieldByField) {
  // The game's own file with one setting spoiled at a time.
  const rt::Json good = rt::Content::Load("ads.json");
  const struct {
    const char* pointer;
    rt::Json value;
    const char* field;
  } cases[] = {
      {"/network/fillRate", 1.5, "network.fillRate"},
      {"/network/loadSeconds", -1, "network.loadSeconds"},
      // A close button later than the ad's end would never come.
      {"/screen/interstitial/closeAfter", 20, "screen.interstitial.closeAfter"},
      {"/screen/rewarded/length", 0, "screen.rewarded.length"},
      {"/screen/banner/pointScale", "big", "screen.banner.pointScale"},
      {"/houseAds", rt::Json::array(), "houseAds"},
      {"/houseAds/0/sprite", "", "houseAds[0].sprite"},
  };
  for (const auto& c : cases) {
    Fresh();
    rt::Json bad = good;
    // The JSON pointer changes one value in a copy, leaving good intact for the next row;
    // /houseAds/0/sprite, for example, reaches into the first array entry and is reported as
    // houseAds[0].sprite.
    bad[rt::Json::json_pointer(c.pointer)] = c.value;
    UseContent("ads.json", bad.dump());
    const std::vector<std::string> problems = rt::Content::CheckAll();
    ASSERT_EQ(problems.size(), 1u) << c.pointer;
    EXPECT_NE(problems[0].find(c.field), std::string::npos) << problems[0];
  }
  // The content's own timings, as the screen uses them.
  Fresh();
  const game::AdsSettings s = game::AdsSettings::Load();
  EXPECT_FLOAT_EQ(s.rewarded.closeAfter, 0);
  EXPECT_FLOAT_EQ(s.rewarded.length, 15);
  EXPECT_FLOAT_EQ(s.interstitial.closeAfter, 5);
  EXPECT_EQ(s.houseAds.size(), 3u);
  // Networks() turns the file's network section into simulator settings, where loadSeconds arrives
  // as loadDelay.
  EXPECT_DOUBLE_EQ(s.Networks().fillRate, 1.0);
  EXPECT_DOUBLE_EQ(s.Networks().loadDelay, 0.5);
}

}  // namespace
