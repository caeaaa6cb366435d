// The ads as the player meets them, headless: each rewarded offer watched to
// the end, closed early, with nothing to fill and offline; an interstitial
// closed after its countdown; the app-open ad on coming back to the game.
// Timings are the ad content's: a rewarded video runs 15 s, an interstitial
// can be closed after 5 s, an app-open ad after 2 s.
#include <string>
#include <vector>

#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;

// One rewarded offer of the menu scene: how to reach its button, and the
// preference that shows its grant.
struct Offer {
  int number;
  std::vector<std::string> args;  // the profile it needs
  std::string open;               // script lines up to the press, at 1.0 .. 1.4
  std::string press;              // the offer's button, pressed at 1.5
  std::string check;              // a JSON pointer into the dump
  std::string before, after;      // its value without and with the grant
};

const std::string kNow = "2026/06/01 10:00:00";  // the runner's default clock

std::vector<Offer> Offers() {
  return {
      {0, {}, "", "ShowRewardedAd", "/prefs/Coins", "500", "1500"},
      {1, {}, "at 1 press ShopBtn\n", "FreeGems", "/prefs/Crystals", "20", "120"},
      {2, {}, "at 1 press PlayButton\nat 1.1 press NextCharBtn\nat 1.2 press NextCharBtn\nat 1.3 press NextCharBtn\n",
       "UnlockByAds", "/ui/texts/Amount", "\"0 / 3\"", "\"1 / 3\""},
      // The first slot of each shop page cooling down: a video makes it free.
      {3, {"--set-string", "ShopCardTime0=" + kNow}, "at 1 press ShopBtn\n", "WatchBtn", "/prefs/ShopCardTime0",
       "\"" + kNow + "\"", "\"\""},
      {4, {"--set-string", "ShopCardTime4=" + kNow}, "at 1 press ShopBtn\nat 1.2 press CardsTab\n", "WatchBtn",
       "/prefs/ShopCardTime4", "\"" + kNow + "\"", "\"\""},
      {5, {"--set-string", "ShopCardTime8=" + kNow}, "at 1 press ShopBtn\nat 1.2 press GemsTab\n", "WatchBtn",
       "/prefs/ShopCardTime8", "\"" + kNow + "\"", "\"\""},
  };
}

std::vector<std::string> MenuArgs(const Offer& o, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"--scene", "1", "--set-int", "firstTime=2"};
  args.insert(args.end(), o.args.begin(), o.args.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::string Expect(double t, const std::string& path, const std::string& value) {
  return "at " + std::to_string(t) + " expect " + path + " == " + value + "\n";
}

TEST(AdsShown, ARewardedVideoWatchedToItsEndPaysItsNumberOnce) {
  for (const Offer& o : Offers()) {
    LevelRun run;
    Play(run, MenuArgs(o),
         o.open + Expect(1.4, o.check, o.before) + "at 1.5 press " + o.press + "\n" +
             // On screen: the game holds still, keeps quiet and takes no other tap.
             Expect(1.6, "/ads/showing", "rewarded") + Expect(1.6, "/timeScale", "0") +
             Expect(1.6, "/ads/muted", "true") + Expect(1.6, "/ui/buttons/AdClose/clickable", "true") +
             "at 2 press " + o.press + "\n" +  // behind the ad: not clickable
             "at 10 expect /ui/texts/AdCountdown == \"Reward in 7\"\n" + Expect(16.4, o.check, o.before) +
             // The video ends by itself at 15 s, watched.
             Expect(16.6, "/ads/showing", "none") + Expect(16.6, "/timeScale", "1") +
             Expect(16.6, "/ads/muted", "false") + Expect(16.6, o.check, o.after) +
             Expect(20, o.check, o.after));
    ASSERT_EQ(run.status, 0) << o.number << "\n" << run.out << run.err;
    EXPECT_EQ(run.Count("INFO RewardGiven"), 1) << o.number;
    EXPECT_EQ(run.Count("AD closed rewarded EARNED"), 1) << o.number;
    EXPECT_EQ(run.Count("WARN press " + o.press + ": not clickable"), 1) << o.number << run.out;
    EXPECT_EQ(run.Count("INFO Ad Skipped"), 0) << o.number;
  }
}

TEST(AdsShown, ARewardedVideoClosedEarlyIsSkippedAndPaysNothing) {
  for (const Offer& o : Offers()) {
    LevelRun run;
    Play(run, MenuArgs(o),
         o.open + "at 1.5 press " + o.press + "\n" + Expect(1.6, "/ads/showing", "rewarded") +
             "at 6 press AdClose\n" + Expect(6.1, "/ads/showing", "none") + Expect(6.1, "/timeScale", "1") +
             Expect(6.1, "/ads/skipped", "1") + Expect(25, o.check, o.before));
    ASSERT_EQ(run.status, 0) << o.number << "\n" << run.out << run.err;
    EXPECT_EQ(run.Count("AD closed rewarded SKIPPED"), 1) << o.number;
    EXPECT_EQ(run.Count("INFO Ad Skipped"), 1) << o.number;
    EXPECT_EQ(run.Count("INFO RewardGiven"), 0) << o.number;
    EXPECT_EQ(run.Count("WARN press"), 0) << o.number << run.out;
  }
}

TEST(AdsShown, WithNoVideoToFillOrNoNetworkTheOfferSaysSoAndTheGameGoesOn) {
  const std::vector<std::vector<std::string>> ways = {{"--ad-fill", "0"}, {"--offline"}};
  for (const auto& way : ways) {
    for (const Offer& o : Offers()) {
      LevelRun run;
      Play(run, MenuArgs(o, way),
           o.open + "at 1.5 press " + o.press + "\n" + Expect(1.6, "/ads/showing", "none") +
               Expect(1.6, "/timeScale", "1") + Expect(5, o.check, o.before));
      ASSERT_EQ(run.status, 0) << o.number << " " << way[0] << "\n" << run.out << run.err;
      EXPECT_EQ(run.Count("INFO NotLoaded"), 1) << o.number << " " << way[0];
      EXPECT_EQ(run.Count("INFO No Ad"), 1) << o.number << " " << way[0];
      EXPECT_EQ(run.Count("AD opened"), 0) << o.number << " " << way[0];
      EXPECT_EQ(run.Count("WARN press"), 0) << o.number << " " << way[0] << run.out;
    }
  }
}

// Reward 6, the raise of a level's reward, from the result panel of a free
// hunt that ran out of time (free mode pays 100 whatever the kills): a video
// closed early leaves the reward as it was, one watched triples it; without
// a video the panel says so and the level can be left.
constexpr const char* kEndFreeHunt =
    "at 1.5 every 0.25 press _Next_Skip for 3\n"
    "at 1.5 until /timer/running == true within 40\n"
    "at 1.5 until /ui/panels contains FreeModeCompletePanel within 320\n";

TEST(AdsShown, TheLevelRewardRaiseIsPaidOnlyForAWatchedVideo) {
  LevelRun run;
  Play(run, {"--free", "--fps", "10"},
       std::string(kEndFreeHunt) + "at 2 dump DIR/ended.json\n" +
           "at 2 press ShowRewardedAd\n"
           "at 2 until /ads/showing == rewarded within 1\n"
           "at 2 press AdClose\n"
           "at 2 until /ads/showing == none within 1\n"
           "at 2 until /ads/skipped == 1 within 1\n"
           "at 2 dump DIR/skipped.json\n"
           // The skip loaded the next video.
           "at 3 press ShowRewardedAd\n"
           "at 3 until /ads/showing == rewarded within 1\n"
           "at 3 until /ads/showing == none within 16\n"
           "at 4.5 dump DIR/watched.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto text = [](const rt::Json& d) { return d["ui"]["texts"]["FreeMTotalReward"].get<std::string>(); };
  // The raise pays the kills' part of the reward once more (free mode's 100
  // is not part of it); the panel shows what the level paid in all.
  const std::string ended = text(run.Dump("ended.json"));
  const int kills = std::stoi(ended) - 100;
  ASSERT_GE(kills, 0);
  EXPECT_EQ(text(run.Dump("skipped.json")), ended);
  EXPECT_EQ(text(run.Dump("watched.json")), std::to_string(std::stoi(ended) + kills));
  EXPECT_EQ(level_test::Pref(run.Dump("watched.json"), "Coins") - level_test::Pref(run.Dump("skipped.json"), "Coins"),
            kills);
  EXPECT_EQ(run.Count("INFO RewardGiven"), 1);
  EXPECT_EQ(run.Count("INFO Ad Skipped"), 1);
}

TEST(AdsShown, WithoutAVideoTheLevelRewardStaysAndTheLevelCanBeLeft) {
  const std::vector<std::vector<std::string>> ways = {{"--ad-fill", "0"}, {"--offline"}};
  for (const auto& way : ways) {
    LevelRun run;
    std::vector<std::string> args{"--free", "--fps", "10"};
    args.insert(args.end(), way.begin(), way.end());
    Play(run, args,
         std::string(kEndFreeHunt) +
             "at 2 press ShowRewardedAd\n"
             "at 2 expect /ads/showing == none\n"
             "at 2 expect /timeScale == 1\n"
             "at 2 press HomeButton\n"
             "at 2 until /scene == 1 within 5\n");
    ASSERT_EQ(run.status, 0) << way[0] << "\n" << run.out << run.err;
    EXPECT_EQ(run.Count("INFO No Ad"), 1) << way[0];
    EXPECT_EQ(run.Count("INFO RewardGiven"), 0) << way[0];
  }
}

TEST(AdsShown, AnInterstitialTakesEveryTapUntilItIsClosedAfterItsCountdown) {
  LevelRun run;
  Play(run, {"--scene", "1", "--set-int", "firstTime=2"},
       "at 1 press PlayButton\n"
       "at 1.2 press nextButton\n"
       "at 1.3 expect /ads/showing == interstitial\n"
       "at 1.3 expect /timeScale == 0\n"
       "at 1.3 expect /ui/texts/AdCountdown == \"Close in 5\"\n"
       "at 1.3 expect /ui/buttons/AdClose/active == false\n"
       "at 2 press AdClose\n"        // not there yet
       "at 2 press CareerModeSel\n"  // behind the ad
       "at 6.1 expect /ui/texts/AdCountdown == \"Close in 1\"\n"
       "at 6.3 expect /ads/closable == true\n"
       "at 6.3 press AdClose\n"
       "at 6.4 expect /ads/showing == none\n"
       "at 6.4 expect /timeScale == 1\n"
       "at 6.5 press CareerModeSel\n"
       "at 6.6 expect /ui/panels contains LevelSelectionPanel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN press AdClose: not clickable"), 1) << run.out;
  EXPECT_EQ(run.Count("WARN press CareerModeSel: not clickable"), 1) << run.out;
  EXPECT_EQ(run.Count("INFO Interstitial ad full screen content closed."), 1);
}

TEST(AdsShown, AnAdNobodyClosesEndsByItselfAndTheGameGoesOn) {
  LevelRun run;
  // The video of leaving the lion screen, and an interstitial left alone.
  Play(run, {"--scene", "1", "--set-int", "firstTime=2"},
       "at 3 press PlayButton\n"
       "at 3.2 press BackButton\n"
       "at 3.3 expect /ads/showing == video\n"
       "at 18.2 expect /ads/showing == video\n"
       "at 18.4 expect /ads/showing == none\n"
       "at 19 press PlayButton\n"
       "at 19.2 press nextButton\n"
       "at 19.3 expect /ads/showing == interstitial\n"
       "at 34.4 expect /ads/showing == none\n"
       "at 34.5 press CareerModeSel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("INFO OnShowComplete: [COMPLETED]: video"), 1) << run.out;
  EXPECT_EQ(run.Count("WARN press"), 0) << run.out;
}

TEST(AdsShown, ComingBackToTheGameShowsTheAppOpenAd) {
  LevelRun run;
  Play(run, {"--scene", "1", "--set-int", "firstTime=2"},
       // At the start the ad is not loaded in time; later it is.
       "at 2 focus lost\n"
       "at 2.1 expect /ads/foreground == false\n"
       "at 2.1 expect /timeScale == 0\n"
       "at 2.1 expect /ads/muted == true\n"
       "at 4 focus gained\n"
       "at 4.1 expect /timeScale == 1\n"
       "at 4.3 expect /ads/showing == appOpen\n"
       "at 4.3 expect /timeScale == 0\n"
       "at 4.3 expect /ui/panels contains AdAppOpenPanel\n"
       "at 4.3 press PlayButton\n"
       "at 6.3 press AdClose\n"
       "at 6.4 expect /ads/showing == none\n"
       "at 6.4 expect /timeScale == 1\n"
       "at 6.5 press PlayButton\n"
       "at 6.6 expect /ui/panels contains PlayerSelectionPanel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("ERROR App open ad is not ready yet."), 1);
  EXPECT_EQ(run.Count("INFO App State changed to : Background"), 1);
  EXPECT_EQ(run.Count("INFO App State changed to : Foreground"), 1);
  EXPECT_EQ(run.Count("INFO Showing app open ad."), 1);
  EXPECT_EQ(run.Count("WARN press PlayButton: not clickable"), 1) << run.out;
  EXPECT_EQ(run.Count("INFO App open ad full screen content closed."), 1);
}

}  // namespace
