// The self-contained video offer: its outcomes, notices and grants, its
// profile counter, and a video watched through the video network.
#include <string>
#include <vector>

#include "ads/RewardedVideo.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "test_ads_fixture.h"
#include "ui/Text.h"

namespace {

using game::RewardedVideo;
using Result = RewardedVideo::AdResult;

// Exercises the offer mostly by handing it a result directly, which separates its bookkeeping from
// any network; the final test sends real shows through the video network instead. Make wires an
// offer by hand with three hidden panels and a text, then runs one frame so it can begin. The
// recorded state is checked at once, while payment and the end of a notice follow on timers of
// about one and two seconds.
class VideoOffer : public AdsTest {
 protected:
  RewardedVideo* Make(bool dialogues = true, int rewardNum = 0) {
    RewardedVideo* v = nullptr;
    {
      // The panels, text and options are assigned inside the build scope, ahead of the frame below
      // in which the offer first runs.
      rt::BuildScope scope;
      rt::SceneObject* obj = rt::SceneObject::Create("RewardedVideo");
      v = obj->AddComponent<RewardedVideo>();
      v->Reward = Panel("Reward", obj);
      v->Skipped = Panel("Skipped", obj);
      v->Failed = Panel("Failed", obj);
      v->rewardText = rt::SceneObject::Create("rewardText", obj)->AddComponent<rt::Text>();
      v->ShowDialogues = dialogues;
      v->rewardNum = rewardNum;
    }
    Run(1.0f / 60.0f);
    return v;
  }
  static rt::SceneObject* Panel(const char* name, rt::SceneObject* parent) {
    rt::SceneObject* p = rt::SceneObject::Create(name, parent);
    // Starts hidden, so an active panel can only have been switched on by the offer.
    p->SetActive(false);
    return p;
  }
  // Which notices are up: reward, skipped, failed.
  static std::vector<bool> Notices(const RewardedVideo& v) {
    return {v.Reward->activeSelf(), v.Skipped->activeSelf(), v.Failed->activeSelf()};
  }
  int Coins() const { return game::CurrencyManager::instance->GetCoins(); }
};

TEST_F(VideoOffer, EachOutcomeIsRecordedAndShownOnlyWithDialogues) {
  const struct {
    Result result;
    bool dialogues;
    int state;
    std::vector<bool> notices;
  } cases[] = {
      {Result::Failed, true, 2, {false, false, true}},   {Result::Skipped, true, 3, {false, true, false}},
      {Result::Finished, true, 1, {true, false, false}}, {Result::Failed, false, 2, {false, false, false}},
      {Result::Skipped, false, 3, {false, false, false}}, {Result::Finished, false, 1, {false, false, false}},
  };
  for (const auto& c : cases) {
    Fresh();
    StartManagers();
    RewardedVideo* v = Make(c.dialogues);
    const int coins = Coins();
    v->HandleAdResult(c.result);
    EXPECT_EQ(v->RewardedAdState, c.state);
    EXPECT_EQ(Notices(*v), c.notices);
    // Past both timers, so the same wait settles the payment and the notice.
    Run(2.05f);
    EXPECT_EQ(Notices(*v), (std::vector<bool>{false, false, false})) << "every notice goes after 2 s";
    // The state is recorded either way, but with dialogues off even a finished video pays nothing.
    const bool paid = c.result == Result::Finished && c.dialogues;
    EXPECT_EQ(Coins(), coins + (paid ? 1000 : 0));
  }
}

TEST_F(VideoOffer, TheFreeVideoPaysASecondLaterOrThroughTheMenu) {
  StartManagers();
  RewardedVideo* v = Make(true, 0);
  const int coins = Coins();
  v->HandleAdResult(Result::Finished);
  Run(0.95f);
  EXPECT_EQ(Coins(), coins);
  Run(0.1f);
  EXPECT_EQ(Coins(), coins + 1000);

  int menuRewards = 0;
  // Once a menu hook is set it takes over the payment, so the coins stay at the first video's 1000
  // while the hook is called once.
  game::RewardHooks::SetMenuFreeVideoReward([&] { ++menuRewards; });
  v->HandleAdResult(Result::Finished);
  Run(1.5f);
  EXPECT_EQ(menuRewards, 1);
  EXPECT_EQ(Coins(), coins + 1000) << "the menu pays, not the offer";
}

TEST_F(VideoOffer, RewardNumberOneRaisesTheLevelsReward) {
  StartManagers();
  game::GameUIManager* ui = rt::SceneObject::Create("GameUIManager")->AddComponent<game::GameUIManager>();
  ui->reward = 150;
  RewardedVideo* v = Make(true, 0);
  // The number given with the request replaces the 0 set in Make, and the result handled below is
  // paid by it.
  v->ShowRewardedVideo(1);
  EXPECT_EQ(v->rewardNum, 1);
  const int coins = Coins();
  v->HandleAdResult(Result::Finished);
  Run(1.05f);
  EXPECT_EQ(Coins(), coins + 150);
  // With a base of 150 the player gets 150 more and the result screen's figure becomes 450.
  EXPECT_EQ(ui->reward, 450);
  EXPECT_TRUE(v->Reward->activeSelf());
  Run(1.0f);
  EXPECT_FALSE(v->Reward->activeSelf());
}

TEST_F(VideoOffer, ItsCounterIsSeededOnceAndShown) {
  RewardedVideo* v = Make();
  // The fallback of -1 tells a missing key from a stored value, so 100 must have been written by
  // the offer.
  EXPECT_EQ(rt::Prefs::GetInt("coins", -1), 100);
  EXPECT_EQ(v->rewardText->text, "coins: 100");
  rt::Prefs::SetInt("coins", 7);
  // A second offer finds the key present: it shows the stored 7 and does not seed 100 again.
  RewardedVideo* again = Make();
  EXPECT_EQ(rt::Prefs::GetInt("coins", -1), 7);
  EXPECT_EQ(again->rewardText->text, "coins: 7");
}

TEST_F(VideoOffer, AVideoWatchedThroughTheNetworkComesBackAsItsOutcome) {
  StartManagers();
  game::AdsManager* ads = StartService();
  RewardedVideo* v = Make();
  v->WatchVideo();  // nothing loaded yet
  Run(0.1f);
  EXPECT_EQ(v->RewardedAdState, 2);
  // Covers the 0.5 s load delay; without the reload that the failure triggers, the next show would
  // fail too.
  Run(0.6f);  // the failure asked for the next video
  ASSERT_TRUE(Video().IsLoaded("rewardedVideo"));
  const int coins = Coins();
  v->WatchVideo();
  Run(0.1f);
  Video().CloseOpenAd(/*watchedToEnd=*/false);
  Run(0.1f);
  EXPECT_EQ(v->RewardedAdState, 3);
  Run(0.6f);
  v->WatchVideo();
  Run(0.1f);
  Video().CloseOpenAd(/*watchedToEnd=*/true);
  Run(1.1f);
  EXPECT_EQ(v->RewardedAdState, 1);
  // The starting amount was read before the skipped video, so this also shows that skipping paid
  // nothing.
  EXPECT_EQ(Coins(), coins + 1000);
  (void)ads;
}

}  // namespace
