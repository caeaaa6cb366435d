// The ad service: reachability, the beginning, banners, the interstitial
// slot, the video network's results and leaving a level.
#include <string>
#include <vector>

#include "test_ads_fixture.h"

namespace {

using game::AdsManager;
using Strings = std::vector<std::string>;

// Drives the ad service through its public calls and reads the outcome from the log, the views it
// holds and the simulated networks. The service initialises both networks at its beginning if the
// device is reachable, and keeps one interstitial slot that is filled ahead and refilled on each
// show. Asking for the top banner also schedules a load of the non-rewarded video, so several
// tests run on for more than two seconds to see it arrive or stay away. A level reaches the
// service through LevelAds, whose calls last as long as the service does.
class AdService : public AdsTest {
 protected:
  // Every public operation of the service, and the level's ad calls.
  static void CallEverything(AdsManager& m) {
    // The order matters little here, as the caller expects each of these calls to be skipped; the
    // last three take the level's route to the same service.
    m.RequestBanner();
    m.RequestBigBanner();
    m.RequestInterstitial();
    m.ShowBanner();
    m.ShowBigBanner();
    m.ShowInter();
    m.ShowCB();
    m.LoadRewardedAd();
    m.ShowRewardedAd();
    m.LoadNonRewardedAd();
    m.ShowVideoAd();
    m.CloseBanner();
    m.CloseBigBanner();
    game::LevelAds::CloseBanner();
    game::LevelAds::ShowInter();
    game::LevelAds::ShowVideoAd();
  }
  // Loaded interstitial held by the service.
  void RunUntilInterstitialReady(AdsManager& m) {
    Run(0.6f);
    // A failure here returns from the helper only, so the caller carries on with whatever the slot
    // holds.
    ASSERT_TRUE(m.interstitialAd && m.interstitialAd->CanShow());
  }
};

TEST_F(AdService, WithoutANetworkItSaysSoOnceAndSkipsEveryCall) {
  // Set before the service starts, because its beginning decides from this whether to initialise
  // the networks.
  rt::Device::SetReachable(false);
  AdsManager* m = StartService([](AdsManager& a) { a.bShowBannerAtStart = true; });
  CallEverything(*m);
  // Long enough for the video load that a banner request schedules two seconds ahead, had one
  // slipped through.
  Run(3);
  EXPECT_EQ(Infos(), Strings{"Network Not Avaliable"});
  EXPECT_TRUE(Traffic().empty()) << Traffic().front();
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(m->bannerView);
  EXPECT_FALSE(Display().IsInitialized());
  EXPECT_FALSE(Video().IsInitialized());
}

TEST_F(AdService, ANetworkGainedLaterLeavesBothNetworksUninitialisedButRequestsGoThrough) {
  rt::Device::SetReachable(false);
  AdsManager* m = StartService();
  // Reachability is read again at each call, whereas initialisation belongs to the beginning and
  // is not made up for later.
  rt::Device::SetReachable(true);
  const size_t from = Mark();
  m->ShowInter();  // nothing held: asks for one
  m->LoadNonRewardedAd();
  m->ShowVideoAd();
  Run(0.6f);
  // The two video calls fail quickly for want of initialisation, so their lines come before the
  // interstitial, whose load takes half a second.
  EXPECT_EQ(Infos(from), (Strings{"Loading the interstitial ad.",
                                  "Load Failed: [NOT_INITIALIZED:video] the network was not initialised",
                                  "OnShowFailure: [NOT_INITIALIZED]: the network was not initialised",
                                  "Interstitial ad loaded with response : house ad for test-display/interstitial"}));
  m->ShowInter();
  EXPECT_EQ(Infos().back(), "Showing interstitial ad.");
  EXPECT_FALSE(Display().IsInitialized());
  EXPECT_FALSE(Video().IsInitialized());
}

TEST_F(AdService, TheBeginningInitialisesBothNetworksAndFillsTheInterstitialSlot) {
  AdsManager* m = StartService([](AdsManager& a) { a.bShowBannerAtStart = true; });
  // The banner shown at the start asks for the video after 2 s and the load takes 0.5 s, so its
  // line arrives at about 2.5 s.
  Run(3);
  const std::string platform = std::string(rt::Device::Platform()) + " supported by Advertisement";
  EXPECT_EQ(Infos(), (Strings{"Loading the interstitial ad.", platform, "Init Success",
                              "Interstitial ad loaded with response : house ad for test-display/interstitial",
                              "Load Success: video"}));
  EXPECT_TRUE(Display().IsInitialized());
  EXPECT_EQ(Video().GameId(), "savanna-video-game");
  EXPECT_TRUE(Video().TestMode());
  ASSERT_TRUE(m->bannerView);
  EXPECT_TRUE(m->bannerView->IsVisible());
  EXPECT_EQ(m->bannerView->Position(), rt::AdPosition::Top);
  EXPECT_EQ(m->bannerView->Size().width, 0);  // as wide as the screen
}

TEST_F(AdService, TestAdsPickTheTestUnitsAndLiveAdsTheLiveOnes) {
  // With test ads on, the rectangle shares the banner's unit; live ads have one for each. The same
  // flag also sets the video network's test mode.
  const struct {
    bool test;
    const char *banner, *rectangle, *interstitial;
  } cases[] = {
      {true, "test-display/banner", "test-display/banner", "test-display/interstitial"},
      {false, "savanna-display/banner-top", "savanna-display/banner-rectangle", "savanna-display/interstitial"},
  };
  for (const auto& c : cases) {
    Fresh();
    AdsManager* m = StartService([&](AdsManager& a) { a.showTestAds = c.test; });
    m->RequestBanner();
    m->RequestBigBanner();
    Run(0.6f);
    ASSERT_TRUE(m->bannerView && m->bigBannerView && m->interstitialAd);
    EXPECT_EQ(m->bannerView->AdUnitId(), c.banner);
    EXPECT_EQ(m->bigBannerView->AdUnitId(), c.rectangle);
    EXPECT_EQ(m->interstitialAd->AdUnitId(), c.interstitial);
    EXPECT_EQ(Video().TestMode(), c.test);
  }
}

TEST_F(AdService, BannersSitAtTheTopAndBottomLeftAndCloseOnlyWhatWasMade) {
  AdsManager* m = StartService();
  // Both views are still null at this point, so closing has to tolerate a banner that was not
  // requested.
  m->CloseBanner();  // never made: nothing to do
  m->CloseBigBanner();
  m->RequestBanner();
  m->RequestBigBanner();
  Run(0.6f);
  ASSERT_EQ(Display().Banners().size(), 2u);
  EXPECT_EQ(m->bigBannerView->Position(), rt::AdPosition::BottomLeft);
  EXPECT_EQ(m->bigBannerView->Size().width, 300);
  EXPECT_EQ(m->bigBannerView->Size().height, 250);

  // The top banner's request loads the non-rewarded video two seconds later.
  EXPECT_EQ(Count(rt::LogKind::Ad, "load video"), 0);
  // Brings the time since the request to 2.1 s. One load, not two, shows that the big banner does
  // not schedule its own.
  Run(1.5f);
  EXPECT_EQ(Count(rt::LogKind::Ad, "load video"), 1);

  m->CloseBanner();
  m->CloseBanner();  // the same view again: it is already gone
  EXPECT_EQ(Count(rt::LogKind::Ad, "destroy banner"), 1);
  // A set field therefore does not mean a banner is on screen; the network's banner list is what
  // tells.
  EXPECT_TRUE(m->bannerView) << "the field keeps the closed view";
  ASSERT_EQ(Display().Banners().size(), 1u);
  EXPECT_EQ(Display().Banners()[0]->Format(), rt::AdFormat::MediumRectangle);
  m->CloseBigBanner();
  EXPECT_TRUE(Display().Banners().empty());
}

TEST_F(AdService, ABannerAskedForAgainReplacesTheOneOnScreen) {
  AdsManager* m = StartService([](AdsManager& a) { a.bShowBannerAtStart = true; });
  // The banner from the start is already up, so without replacement there would be two views and
  // the service could close only the one it holds.
  m->ShowBanner();
  Run(0.6f);
  ASSERT_EQ(Display().Banners().size(), 1u);
  m->CloseBanner();
  EXPECT_TRUE(Display().Banners().empty()) << "a close takes away every banner shown";
}

TEST_F(AdService, NoBannersAtAllWhenBannersAreOff) {
  AdsManager* m = StartService([](AdsManager& a) {
    // Having no banners outranks showing one at the start, and as no request is made, the video
    // load tied to it does not happen either.
    a.bHasBanner = false;
    a.bShowBannerAtStart = true;
  });
  m->ShowBanner();
  m->ShowBigBanner();
  Run(3);
  EXPECT_TRUE(Display().Banners().empty());
  EXPECT_FALSE(m->bannerView || m->bigBannerView);
  EXPECT_EQ(Count(rt::LogKind::Ad, "load video"), 0);
}

TEST_F(AdService, ShowInterWithNothingLoadedAsksForOneAndShowsNothing) {
  UseNetworks(/*fill=*/0.0);
  AdsManager* m = StartService();
  Run(0.6f);
  // The service's own first load has already failed by now; the mark below leaves it out of the
  // second attempt.
  EXPECT_EQ(Errors(), Strings{"interstitial ad failed to load an ad with error : NO_FILL: no ad to show"});
  const size_t from = Mark();
  m->ShowInter();
  Run(0.6f);
  // The renewed request fails as well, but failures are logged as errors and so do not show up
  // among these lines.
  EXPECT_EQ(Infos(from), Strings{"Loading the interstitial ad."});
  EXPECT_EQ(Count(rt::LogKind::Ad, "show interstitial"), 0);
  EXPECT_FALSE(Display().OpenAd());
}

TEST_F(AdService, TheSlotHoldsOneAdWhenAskedTwiceWhileLoading) {
  AdsManager* m = StartService();
  // Both requests are logged, yet only one load completes into the slot, and the ad stays there
  // unshown although ShowInter was what asked for it.
  m->ShowInter();  // the first load is still on its way
  Run(1);
  EXPECT_EQ(Count(rt::LogKind::Info, "Loading the interstitial ad."), 2);
  EXPECT_EQ(Count(rt::LogKind::Ad, "loaded interstitial"), 1);
  EXPECT_TRUE(m->interstitialAd && m->interstitialAd->CanShow());
  EXPECT_FALSE(Display().OpenAd());
}

TEST_F(AdService, AShownInterstitialRefillsTheSlotAndTheNextOneShowsOnceLoaded) {
  AdsManager* m = StartService();
  RunUntilInterstitialReady(*m);
  size_t from = Mark();
  m->ShowInter();
  Run(0.1f);
  Display().ClickOpenAd();
  Run(0.6f);
  // The refill is requested inside ShowInter, so its line precedes the opened and impression
  // lines, which the network reports on a later frame. The replacement finishes loading while the
  // first ad is still on screen.
  EXPECT_EQ(Infos(from), (Strings{"Showing interstitial ad.", "Loading the interstitial ad.",
                                  "Interstitial ad full screen content opened.",
                                  "Interstitial ad recorded an impression.", "Interstitial ad paid 0 USD.",
                                  "Interstitial ad was clicked.",
                                  "Interstitial ad loaded with response : house ad for test-display/interstitial"}));
  from = Mark();
  Display().CloseOpenAd();
  Run(0.6f);
  // Closing starts another load even though the slot was refilled during the show, and that
  // request is logged before the closing itself.
  EXPECT_EQ(Infos(from), (Strings{"Loading the interstitial ad.", "Interstitial ad full screen content closed.",
                                  "Interstitial ad loaded with response : house ad for test-display/interstitial"}));
  m->ShowInter();
  EXPECT_EQ(Count(rt::LogKind::Ad, "opened interstitial"), 2);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AdService, AnInterstitialThatCannotOpenIsAnErrorAndRefills) {
  AdsManager* m = StartService();
  RunUntilInterstitialReady(*m);
  // Something else is on screen.
  std::shared_ptr<rt::FullScreenAd> other;
  // Loaded straight from the network, past the service, so that the screen is taken by an ad the
  // service knows nothing about.
  Display().LoadRewarded("other", {}, [&](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError&) { other = ad; });
  Run(0.6f);
  ASSERT_TRUE(other);
  other->Show();
  const size_t from = Mark();
  m->ShowInter();
  Run(0.1f);
  // The slot is refilled once, by the show attempt itself; the failure reported afterwards does
  // not log a second request.
  EXPECT_EQ(Infos(from), (Strings{"Showing interstitial ad.", "Loading the interstitial ad."}));
  EXPECT_EQ(Errors(from), Strings{"Interstitial ad failed to open full screen content with error : "
                                  "ALREADY_SHOWING: another ad is on screen"});
}

TEST_F(AdService, VideoResultsAreLoggedAndGrantNothing) {
  StartManagers();
  const int coins = game::CurrencyManager::instance->GetCoins();
  const int gems = game::CurrencyManager::instance->GetGems();
  AdsManager* m = StartService();
  Run(0.6f);
  size_t from = Mark();
  // A show without a loaded placement just fails, so both placements are loaded explicitly before
  // the shows below.
  m->ShowVideoAd();  // not loaded yet
  m->LoadNonRewardedAd();
  m->LoadRewardedAd();
  Run(0.6f);
  m->ShowRewardedAd();
  Run(0.1f);
  Video().ClickOpenAd();
  Video().CloseOpenAd(/*watchedToEnd=*/true);
  Run(0.1f);
  m->ShowVideoAd();
  Run(0.1f);
  Video().CloseOpenAd(/*watchedToEnd=*/false);
  Run(0.1f);
  EXPECT_EQ(Infos(from), (Strings{"OnShowFailure: [NOT_READY]: the placement is not loaded",
                                  "Load Success: video", "Load Success: rewardedVideo", "OnShowStart: rewardedVideo",
                                  "OnShowClick: rewardedVideo", "OnShowComplete: [COMPLETED]: rewardedVideo",
                                  "OnShowStart: video", "OnShowComplete: [SKIPPED]: video"}));
  // The rewarded placement was completed, but the service only logs results; paying for a video is
  // left to the offers.
  EXPECT_EQ(game::CurrencyManager::instance->GetCoins(), coins);
  EXPECT_EQ(game::CurrencyManager::instance->GetGems(), gems);
}

TEST_F(AdService, VideoNetworkFailuresAreLogged) {
  UseNetworks(/*fill=*/0.0);
  AdsManager* m = StartService();
  m->LoadNonRewardedAd();
  Run(0.6f);
  EXPECT_EQ(Count(rt::LogKind::Info, "Load Failed: [NO_FILL:video] no ad to show"), 1);

  Fresh();
  // Has to follow Fresh(), whose SetUp installs the default networks again. The device counts as
  // reachable, so the service does try to initialise and gets the failure back.
  UseNetworks(1.0, /*networkAnswers=*/false);  // the device is online, the network is not
  StartService();
  Run(0.1f);
  EXPECT_EQ(Count(rt::LogKind::Info, "Init Failed: [NO_CONNECTION]: network unreachable"), 1);
}

TEST_F(AdService, LeavingALevelGoesThroughTheServiceWhileItLives) {
  AdsManager* m = StartService();
  EXPECT_TRUE(game::LevelAds::Installed());
  // Gives CloseBanner something to close and starts the two second wait for the video used further
  // down.
  m->RequestBanner();
  RunUntilInterstitialReady(*m);
  // With the 0.6 s above this makes 2.6 s, just past the 2 s wait plus the 0.5 s load.
  Run(2);  // the non-rewarded video loads
  game::LevelAds::CloseBanner();
  EXPECT_TRUE(Display().Banners().empty());
  game::LevelAds::ShowInter();
  EXPECT_EQ(Count(rt::LogKind::Info, "Showing interstitial ad."), 1);
  Display().CloseOpenAd();
  game::LevelAds::ShowVideoAd();
  EXPECT_EQ(Count(rt::LogKind::Ad, "opened video"), 1);

  // Destroying the service must also clear the instance and take its calls out of LevelAds, or a
  // level would go on calling an object that is gone.
  rt::Destroy(&m->gameObject());
  Run(0.1f);
  EXPECT_EQ(AdsManager::instance, nullptr);
  EXPECT_FALSE(game::LevelAds::Installed());
  const size_t from = Mark();
  game::LevelAds::CloseBanner();
  game::LevelAds::ShowInter();
  game::LevelAds::ShowVideoAd();
  Run(0.1f);
  // With nothing installed the level's calls do nothing at all, so leaving a level needs no check
  // for a service.
  EXPECT_TRUE(Infos(from).empty());
  EXPECT_TRUE(Traffic(from).empty());
}

}  // namespace
