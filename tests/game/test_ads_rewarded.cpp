// Rewarded-video offers: the grant of each reward number, the notices, and
// what happens when no video is there, when one is skipped, or when the
// scene has no ad service.
#include <string>
#include <vector>

#include "ads/AdObjects.h"
#include "ads/RewardAdPanels.h"
#include "ads/RewardedAdManager.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "test_ads_fixture.h"

namespace {

using game::RewardAdPanels;
using game::RewardedAdManager;

// One task a day, and it counts watched videos.
constexpr const char* kWatchAdTasks = R"({"TasksPerDay": 1, "ActiveTasks": ["Viewer"], "Tasks": [
  {"Name": "Viewer", "TaskType": "WatchAd", "Description": "Watch %d videos",
   "data": [{"Amount": 5, "ActivatingChance": 1, "Rewards": [{"rewardType": "COINS", "Reward": 10}]}]}]})";

// Plays rewarded offers from request to grant: StartScene builds the managers, the service and the
// offers, a test asks for a video by reward number, and Watch ends it on the simulated display
// network. Results are read as differences in currency, achievement and daily task amounts, as
// calls recorded by the two reward hooks, and as which notice panel is active. The order in
// StartScene matters, since the task content must be in place before the managers start and the
// service must exist before the offers can load.
class RewardedOffers : public AdsTest {
 protected:
  // The profile managers, the ad service and the scene's offers, with a video loaded.
  void StartScene(bool withService = true) {
    UseContent("daily_tasks.json", kWatchAdTasks);
    StartManagers();
    game::RewardHooks::SetLionUnlockStep([this] { ++lionSteps; });
    game::RewardHooks::SetShopCardReward([this](int position) { shopPositions.push_back(position); });
    if (withService) StartService();
    game::BuildRewardedAdObjects();
    // Longer than the simulated load delay of 0.5 s, so with a filling network the first video is
    // ready when the test goes on.
    Run(0.6f);
    manager = RewardedAdManager::instance;
    panels = RewardAdPanels::instance;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(manager && panels);
  }
  // The video on screen is watched to the end, or closed early.
  void Watch(bool toTheEnd = true) {
    // The ad gets a few frames on screen before it is closed, and one more frame afterwards for
    // the outcome to be handled.
    Run(0.1f);
    Display().CloseOpenAd(toTheEnd);
    Run(1.0f / 60.0f);
  }
  int Coins() const { return game::CurrencyManager::instance->GetCoins(); }
  int Gems() const { return game::CurrencyManager::instance->GetGems(); }
  // The achievement is picked by its position, so reordering the achievement list means changing
  // this number.
  int WatchedAch() const { return game::AchievementManager::Instance->At(28)->CurrentAmount(); }
  // Index 0 is the watch-video task because the substituted content has one task a day and only
  // that one to choose.
  int WatchTask() const { return game::DailyTaskManager::Instance->ActiveTasks().at(0)->CurrentAmount(); }
  bool Shown(const rt::Ref<rt::SceneObject>& o) const { return o && o->activeSelf(); }

  RewardedAdManager* manager = nullptr;
  RewardAdPanels* panels = nullptr;
  int lionSteps = 0;
  std::vector<int> shopPositions;
};

TEST_F(RewardedOffers, AWatchedVideoGrantsWhatItsNumberSays) {
  // Numbers 3, 4 and 5 pass shop positions 0, 4 and 8 to the hook. The unlisted numbers 9 and -1
  // pay nothing but still go through as watched videos.
  const struct {
    int num;
    int coins, gems, lionSteps;
    std::vector<int> shop;
  } cases[] = {
      {0, 1000, 0, 0, {}}, {1, 0, 100, 0, {}}, {2, 0, 0, 1, {}}, {3, 0, 0, 0, {0}},
      {4, 0, 0, 0, {4}},   {5, 0, 0, 0, {8}},  {9, 0, 0, 0, {}},  {-1, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    Fresh();
    // Fresh() clears the base fixture's logs but not these two members, so they would carry over
    // from the previous row.
    lionSteps = 0;
    shopPositions.clear();
    StartScene();
    ASSERT_TRUE(manager->IsLoaded());
    const int coins = Coins(), gems = Gems(), ach = WatchedAch(), task = WatchTask();
    const size_t from = Mark();
    manager->ShowRewardedAd(c.num);
    Watch();
    EXPECT_EQ(Coins() - coins, c.coins) << c.num;
    EXPECT_EQ(Gems() - gems, c.gems) << c.num;
    EXPECT_EQ(lionSteps, c.lionSteps) << c.num;
    EXPECT_EQ(shopPositions, c.shop) << c.num;
    // Every watched video counts, whatever it pays.
    EXPECT_EQ(WatchedAch(), ach + 1) << c.num;
    EXPECT_EQ(WatchTask(), task + 1) << c.num;
    // The refill's loaded line is absent because Watch lasts only about 0.12 s, less than the 0.5
    // s a load takes.
    EXPECT_EQ(Infos(from), (std::vector<std::string>{"AdLoaded", "RewardGiven", "HandleUserEarnedReward"}))
        << c.num;
    EXPECT_TRUE(Shown(panels->reward)) << c.num;
    EXPECT_FALSE(Shown(panels->failed) || Shown(panels->skipped)) << c.num;
    // The notice goes after 3 s; the next video is ready by then.
    Run(2.9f);
    EXPECT_TRUE(Shown(panels->reward)) << c.num;
    Run(0.15f);
    EXPECT_FALSE(Shown(panels->reward)) << c.num;
    EXPECT_TRUE(manager->IsLoaded()) << c.num;
    // One load from StartScene and one refill after the show; Fresh() empties the log, so the
    // count is per row.
    EXPECT_EQ(Count(rt::LogKind::Info, "HandleRewardedAdLoaded"), 2) << c.num;
  }
}

TEST_F(RewardedOffers, NumberSixRaisesTheLevelsReward) {
  StartScene();
  game::GameUIManager* ui = rt::SceneObject::Create("GameUIManager")->AddComponent<game::GameUIManager>();
  ui->reward = 200;
  Run(0.1f);
  const int coins = Coins();
  game::OfferRewardedVideo(6);
  Watch();
  // The grant waits about a second: nothing is paid 0.95 s after Watch, and the coins are there
  // 0.1 s later.
  Run(0.95f);
  EXPECT_EQ(Coins(), coins);
  Run(0.1f);
  EXPECT_EQ(Coins(), coins + 200);  // the base once more
  // The player receives the base of 200 again, while the figure on the result screen becomes three
  // times the base.
  EXPECT_EQ(ui->reward, 600);
}

TEST_F(RewardedOffers, NumberSixWithoutAResultScreenGrantsNothingAndSaysSo) {
  StartScene();
  const int coins = Coins();
  manager->ShowRewardedAd(6);
  Watch();
  // Runs past the one second delay of number 6, otherwise unchanged coins would only mean that the
  // grant was still pending.
  Run(1.1f);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Lines(rt::LogKind::Warn), std::vector<std::string>{"reward 6 not granted: no level result screen"});
}

TEST_F(RewardedOffers, NoVideoLoadedShowsTheFailedNoticeGrantsNothingAndLoadsAgain) {
  // The networks have to be replaced before StartScene, which makes the first load request.
  UseNetworks(/*fill=*/0.0);
  StartScene();
  EXPECT_EQ(Count(rt::LogKind::Info, "HandleRewardedAdLoaded"), 0) << "a failed load is silent";
  const int coins = Coins(), ach = WatchedAch();
  const int loads = Count(rt::LogKind::Ad, "load rewarded");
  const size_t from = Mark();
  manager->ShowRewardedAd(0);
  // No frame runs between the request and these checks, so the log lines, the new load and the
  // failed notice all come from within the call.
  EXPECT_EQ(Infos(from), (std::vector<std::string>{"No Ad", "NotLoaded"}));
  EXPECT_EQ(Count(rt::LogKind::Ad, "load rewarded"), loads + 1);
  EXPECT_TRUE(Shown(panels->failed));
  Run(3.05f);
  EXPECT_FALSE(Shown(panels->failed));
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(WatchedAch(), ach);
  EXPECT_FALSE(Display().OpenAd());
}

TEST_F(RewardedOffers, AVideoClosedEarlyGrantsNothingAndSaysItWasSkipped) {
  StartScene();
  const int gems = Gems(), ach = WatchedAch(), task = WatchTask();
  manager->ShowRewardedAd(1);
  Watch(/*toTheEnd=*/false);
  Run(0.5f);
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(WatchedAch(), ach);
  EXPECT_EQ(WatchTask(), task);
  EXPECT_TRUE(Shown(panels->skipped));
  EXPECT_FALSE(Shown(panels->reward) || Shown(panels->failed));
  EXPECT_EQ(Count(rt::LogKind::Info, "RewardGiven"), 0);
  EXPECT_EQ(Count(rt::LogKind::Info, "Ad Skipped"), 1);
  // Together with the 0.5 s above this passes 3 s, the time the reward notice also stays up.
  Run(2.6f);
  EXPECT_FALSE(Shown(panels->skipped));
}

TEST_F(RewardedOffers, AVideoPaysOnceHoweverOftenItsNetworkSaysEarned) {
  StartScene();
  const int coins = Coins(), ach = WatchedAch();
  manager->ShowRewardedAd(0);
  Run(0.1f);
  // The network reports the reward twice for one video.
  std::shared_ptr<rt::FullScreenAd> shown = manager->rewardedAd;
  ASSERT_TRUE(shown && shown->OnUserEarnedReward);
  // Works on copies of the ad pointer and its callback, so both remain valid whatever the manager
  // does with its own during the first report.
  const auto earned = shown->OnUserEarnedReward;
  earned(rt::AdReward{});
  earned(rt::AdReward{});
  // Closing at the end is what makes Watch() pay elsewhere, so this adds another occasion to grant
  // on top of the two direct reports.
  Display().CloseOpenAd(/*watchedToEnd=*/true);
  Run(0.1f);
  EXPECT_EQ(Coins(), coins + 1000);
  EXPECT_EQ(WatchedAch(), ach + 1);
  EXPECT_EQ(Count(rt::LogKind::Info, "RewardGiven"), 1);
  EXPECT_FALSE(Shown(panels->skipped));
}

TEST_F(RewardedOffers, WithoutTheAdServiceNothingLoadsAndEveryRequestFindsNoVideo) {
  // The offers still exist without the service, so the request is answered with the failed notice
  // instead of being lost.
  StartScene(/*withService=*/false);
  game::OfferRewardedVideo(1);
  Run(1);
  EXPECT_EQ(Count(rt::LogKind::Ad, "load rewarded"), 0);
  EXPECT_EQ(Count(rt::LogKind::Info, "NotLoaded"), 1);
  EXPECT_TRUE(Shown(panels->failed));
}

TEST_F(RewardedOffers, TheLatestRequestsNumberIsTheOneGranted) {
  StartScene();
  const int coins = Coins(), gems = Gems();
  manager->ShowRewardedAd(0);
  Run(0.1f);
  manager->ShowRewardedAd(1);  // the video is already on screen
  Watch();
  // The number is taken when the reward is earned, not when the video was opened: the 1000 coins
  // of number 0 give way to the 100 gems of number 1.
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Gems(), gems + 100);
}

TEST_F(RewardedOffers, LiveAdsUseTheLiveRewardedUnit) {
  UseContent("daily_tasks.json", kWatchAdTasks);
  StartManagers();
  // StartScene is bypassed because it starts the service with the content's settings, and the flag
  // has to change before the service's first frame.
  StartService([](game::AdsManager& a) { a.showTestAds = false; });
  game::BuildRewardedAdObjects();
  Run(0.6f);
  ASSERT_TRUE(RewardedAdManager::instance->IsLoaded());
  EXPECT_EQ(RewardedAdManager::instance->rewardedAd->AdUnitId(), "savanna-display/rewarded");
  EXPECT_EQ(RewardedAdManager::instance->rewardedAd->Format(), rt::AdFormat::Rewarded);
}

}  // namespace
