// The app-open ad: its load at start, the delayed show, returning to the
// foreground, and reloading after each show.
#include <string>
#include <vector>

#include "ads/AppOpen.h"
#include "test_ads_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class AppOpenAd : public AdsTest {
 protected:
  game::AppOpen* Start() {
    game::AppOpen* a = nullptr;
    {
      // The unit id is set inside the build scope, before any frame runs; it comes back in the
      // text of the load message.
      rt::BuildScope scope;
      a = rt::SceneObject::Create("AppOpen")->AddComponent<game::AppOpen>();
      a->_adUnitId = "unit";
    }
    return a;
  }
};

TEST_F(AppOpenAd, AtStartTheAdIsNotReadyInTimeAndShowsOnReturningToTheForeground) {
  game::AppOpen* a = Start();
  // The steps pin the order of events. At 0.15 s the load has begun and no show was tried, by 0.25
  // s the show has been tried too early, and by 0.75 s the ad has loaded.
  Run(0.15f);
  EXPECT_EQ(Infos(), Strings{"Loading the app open ad."});
  EXPECT_TRUE(Errors().empty());
  Run(0.1f);
  EXPECT_EQ(Errors(), Strings{"App open ad is not ready yet."});
  Run(0.5f);
  EXPECT_EQ(Infos().back(), "App open ad loaded with response : house ad for unit");
  ASSERT_TRUE(a->appOpenAd && a->appOpenAd->CanShow());

  // Mark keeps the current place in the log, so the checks below see only the lines added after
  // it.
  size_t from = Mark();
  game::ads::OnApplicationFocus(false);
  game::ads::OnApplicationFocus(false);  // no change, no notice
  Run(0.5f);
  EXPECT_EQ(Infos(from), Strings{"App State changed to : Background"});
  EXPECT_FALSE(Display().OpenAd());

  from = Mark();
  game::ads::OnApplicationFocus(true);
  // The show after a return is delayed too: nothing but the state change at 0.15 s, the ad on
  // screen by 0.25 s.
  Run(0.15f);
  EXPECT_EQ(Infos(from), Strings{"App State changed to : Foreground"});
  Run(0.1f);
  ASSERT_TRUE(Display().OpenAd());
  EXPECT_EQ(Display().OpenAd()->what, "appOpen");
  Display().ClickOpenAd();
  Display().CloseOpenAd();
  Run(0.1f);
  EXPECT_EQ(Infos(from), (Strings{"App State changed to : Foreground", "Showing app open ad.",
                                  "App open ad full screen content opened.", "App open ad recorded an impression.",
                                  "App open ad paid 0 USD.", "App open ad was clicked.",
                                  "App open ad full screen content closed.", "Loading the app open ad."}));
  Run(0.5f);
  EXPECT_TRUE(a->appOpenAd && a->appOpenAd->CanShow()) << "the shown ad is replaced";
  EXPECT_EQ(a->appOpenAd->Format(), rt::AdFormat::AppOpen);
}

TEST_F(AppOpenAd, FailuresAreErrorsAndAFailedShowLoadsAgain) {
  // With a fill of 0 the load fails, but only after the delayed show has found no ad, hence the
  // order of the two errors.
  UseNetworks(/*fill=*/0.0);
  Start();
  Run(0.6f);
  EXPECT_EQ(Errors(), (Strings{"App open ad is not ready yet.",
                               "app open ad failed to load an ad with error : NO_FILL: no ad to show"}));

  Fresh();
  game::AppOpen* a = Start();
  Run(0.6f);
  ASSERT_TRUE(a->appOpenAd);
  // Another ad already fills the screen when the game comes back.
  std::shared_ptr<rt::FullScreenAd> other;
  // The callback runs during the frames below, so other is empty until then; it also keeps the ad
  // alive while it is shown.
  Display().LoadInterstitial("other", {}, [&](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError&) { other = ad; });
  Run(0.6f);
  other->Show();
  const size_t from = Mark();
  // Notices come only on a change of state, so the game has to leave before it can return.
  game::ads::OnApplicationFocus(false);
  game::ads::OnApplicationFocus(true);
  Run(0.3f);
  EXPECT_EQ(Errors(from), Strings{"App open ad failed to open full screen content with error : ALREADY_SHOWING: "
                                  "another ad is on screen"});
  EXPECT_EQ(Infos(from).back(), "Loading the app open ad.");
}

TEST_F(AppOpenAd, AGoneComponentNoLongerHearsTheApplication) {
  game::AppOpen* a = Start();
  Run(0.6f);
  rt::Destroy(&a->gameObject());
  // Gives the destruction time to take effect before the log is marked; afterwards neither a
  // message nor a registered listener may remain.
  Run(0.1f);
  const size_t from = Mark();
  game::ads::OnApplicationFocus(false);
  game::ads::OnApplicationFocus(true);
  Run(0.5f);
  EXPECT_TRUE(Infos(from).empty());
  EXPECT_EQ(game::ads::AppStateChanged().Count(), 0);
}

}  // namespace
