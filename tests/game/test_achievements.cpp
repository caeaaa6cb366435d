/*
 * Drives achievement progress, claims and popups through the game's managers and widgets, over a
 * generated list with amounts that are easy to check. The content is replaced before the managers
 * are built; progress then goes in through the manager, and the results are read from the saved
 * counters, rows, popups and currency totals. Popups either open at once or wait for the end of a
 * level, where achievements lead to tasks and then to the result panel. Smaller groups check the
 * filling of amounts into texts and the saved progress of a renamed achievement.
 */
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementDisplay.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementNews.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/TaskNews.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {

using game::AchievementManager;

// 29 achievements "A0".."A28", each with tiers 10, 50, 100; tier k pays
// 100 x (k + 1) coins, and tier 0 also 5 gems.
std::string TieredContent() {
  rt::Json list = rt::Json::array();
  for (int i = 0; i < 29; ++i) {
    rt::Json tiers = rt::Json::array();
    const int targets[] = {10, 50, 100};
    for (int k = 0; k < 3; ++k) {
      rt::Json rewards = rt::Json::array({{{"rewardType", "COINS"}, {"Reward", 100 * (k + 1)}}});
      if (k == 0) rewards.push_back({{"rewardType", "GEMS"}, {"Reward", 5}});
      tiers.push_back({{"Amount", targets[k]}, {"Rewards", rewards}});
    }
    // The description names the amount twice on purpose: both places take the current tier's
    // target, so tier 0 reads "Reach 10, then 10".
    list.push_back({{"Name", "A" + std::to_string(i)}, {"Desc", "Reach %d, then %d"}, {"data", tiers}});
  }
  return rt::Json{{"Achievements", list}}.dump();
}

class Achievements : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Must follow the base set-up, which resets the content, and precede StartManagers, so that
    // the managers are built from this list.
    UseContent("achievements.json", TieredContent());
  }
  AchievementManager* Am() { return AchievementManager::Instance; }
  // Dereferences without a check: the managers must be running and n must be 0 to 28.
  const game::Achievement& A(int n) { return *Am()->At(n); }
  // With false a popup opens as soon as a tier is reached; with true it is queued until
  // NewsChain::GameEnd. The frame lets the new component start before a test sends it progress.
  game::AchievementNews* News(bool waitForGameEnd) {
    auto* news = game::BuildAchievementNews(Canvas(), waitForGameEnd)->GetComponent<game::AchievementNews>();
    Frames(1);
    return news;
  }
  // A row outside the screen, filled by hand. It refreshes its own texts after a claim, so tests
  // keep reading the same pointer.
  game::AchievementDesc* Row(const game::Achievement& a) {
    auto* row = rt::Instantiate(game::kAchievementRowTemplate, Canvas())->GetComponent<game::AchievementDesc>();
    row->SetUI(a);
    return row;
  }
};

TEST_F(Achievements, FirstTierThenOvertakingTheSecondBeforeTheClaim) {
  StartManagers();
  auto* news = News(false);
  Am()->AchProgress(5, 10);
  EXPECT_EQ(Am()->numberOfClaimableAches, 1);
  EXPECT_TRUE(news->isOpen);
  EXPECT_EQ(news->Name->text, "A5");
  EXPECT_EQ(news->Desc->text, "Reach 10, then 10");
  EXPECT_EQ(news->RewardBoxes.size(), 2u);
  news->OK();

  // The count is of achievements with something to claim, not of tiers, so passing 50 while tier 0
  // is still unclaimed leaves it at 1.
  Am()->AchProgress(5, 50);  // 60: past tier 2 already, no second popup
  EXPECT_EQ(Am()->numberOfClaimableAches, 1);
  EXPECT_FALSE(news->isOpen);
  EXPECT_TRUE(news->Aches.empty());

  auto* row = Row(A(5));
  EXPECT_TRUE(row->ClaimBtn->interactable);
  EXPECT_EQ(row->Amount->text, "60 / 10");
  ASSERT_TRUE(row->ClaimBtn->Click());
  EXPECT_EQ(A(5).StarCount(), 1);
  EXPECT_EQ(A(5).CurrentAmount(), 60);  // a claim never lowers the counter
  // Still 1, because the counter of 60 already covers the next target of 50.
  EXPECT_EQ(Am()->numberOfClaimableAches, 1);
  // Tier 0 pays 100 coins and 5 gems, so these totals mean a start of 500 and 20. The second claim
  // adds 200 coins and no gems, giving 800.
  EXPECT_EQ(game::CurrencyManager::instance->GetCoins(), 600);
  EXPECT_EQ(game::CurrencyManager::instance->GetGems(), 25);
  EXPECT_EQ(row->Amount->text, "60 / 50");
  EXPECT_EQ(row->Desc->text, "Reach 50, then 50");

  ASSERT_TRUE(row->ClaimBtn->Click());
  EXPECT_EQ(A(5).StarCount(), 2);
  EXPECT_EQ(Am()->numberOfClaimableAches, 0);
  EXPECT_FALSE(row->ClaimBtn->interactable);
  EXPECT_FALSE(row->ClaimBtn->Click());
  EXPECT_EQ(game::CurrencyManager::instance->GetCoins(), 800);
  EXPECT_EQ(row->Amount->text, "60 / 100");
  // 60 of the last target, 100.
  EXPECT_FLOAT_EQ(row->ProgressFill->fillAmount, 0.6f);

  // The claimable count is counted again on the next start.
  Am()->AchProgress(5, 40);
  // Achievement 5 goes from 60 to 100 and meets its last tier, and 7 passes its first target of
  // 10, so the restart must find two from the saved profile alone.
  Am()->AchProgress(7, 12);
  Restart();
  EXPECT_EQ(Am()->numberOfClaimableAches, 2);
}

TEST_F(Achievements, DirectProgressNeverLowersTheCounter) {
  StartManagers();
  // The direct call gives a total, not a step: 7 then 5 stays 7, where AchProgress would have made
  // 12.
  Am()->AchProgressDirect(24, 7);
  Am()->AchProgressDirect(24, 5);
  EXPECT_EQ(A(24).CurrentAmount(), 7);
  Am()->AchProgressDirect(24, 9);
  EXPECT_EQ(A(24).CurrentAmount(), 9);
  EXPECT_EQ(Am()->numberOfClaimableAches, 0);
  Am()->AchProgressDirect(24, 10);
  EXPECT_EQ(Am()->numberOfClaimableAches, 1);
  // Reporting the same total again must not count the achievement twice.
  Am()->AchProgressDirect(24, 10);
  EXPECT_EQ(Am()->numberOfClaimableAches, 1);
  // Numbers outside the list are refused, not indexed.
  Am()->AchProgress(29, 5);
  // The list ends at 28, so 29 is the first number past it and -1 the first before it.
  Am()->AchProgressDirect(-1, 5);
  EXPECT_EQ(Am()->numberOfClaimableAches, 1);
}

TEST_F(Achievements, AfterThreeClaimsTheRowIsCompleteWhateverTheCounter) {
  StartManagers();
  Am()->AchProgress(3, 100);
  auto* row = Row(A(3));
  // A counter of 100 meets all three targets, so each claim leaves the next tier ready and the
  // button stays clickable until the third.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(row->ClaimBtn->Click()) << i;
  EXPECT_TRUE(A(3).isComplete());
  EXPECT_TRUE(row->Claimed->activeSelf());
  EXPECT_FALSE(row->NotComplete->activeSelf());
  EXPECT_EQ(row->NameAfterComplete->text, "A3");
  Am()->AchProgress(3, 100000);
  EXPECT_FALSE(A(3).isClaimable());
  EXPECT_EQ(Am()->numberOfClaimableAches, 0);
  // Called directly, not through the button, to show that the claim itself refuses once all tiers
  // are taken.
  row->Claim();
  EXPECT_EQ(A(3).StarCount(), 3);
  // A damaged star count reads as complete rather than past the tiers.
  rt::Prefs::SetInt(A(3).StarCountKey(), 12);
  // With 12 stars saved for three tiers, the data falls back to the last tier, and nothing is
  // claimable although the counter is at least 100.
  EXPECT_EQ(A(3).GetData().Amount, 100);
  EXPECT_FALSE(A(3).isClaimable());
}

TEST_F(Achievements, TheScreenListsClaimableThenOpenThenCompleteInARowGrid) {
  StartManagers();
  Am()->AchProgress(4, 10);   // claimable
  Am()->AchProgress(2, 100);  // claimed three times below: complete
  // These claims are made on the achievement itself and not through a row, so the manager's total
  // is counted again below before the button and screen are built.
  for (int i = 0; i < 3; ++i) A(2).Claim();
  Am()->AchProgress(9, 10);   // claimable
  Am()->CountClaimables();
  rt::SceneObject* btnObj = game::BuildAchievementsBtn(Canvas());
  auto* btn = btnObj->GetComponent<game::AchievementsBtn>();
  rt::SceneObject* screen = game::BuildAchievementDisplay(Canvas(), btn, false);
  // The rows are read only after the screen has been activated and has had a frame to fill itself.
  screen->SetActive(true);
  Frames(1);
  auto* display = screen->GetComponent<game::AchievementDisplay>();
  ASSERT_EQ(display->Rows.size(), 29u);
  std::vector<std::string> order;
  for (auto& r : display->Rows) order.push_back(r->Ach->Name);
  // Within a group the list order holds: A4 comes before A9, and A0 is the first of the open ones.
  // A2 is last because it is complete, not because of its number.
  EXPECT_EQ(order[0], "A4");
  EXPECT_EQ(order[1], "A9");
  EXPECT_EQ(order[2], "A0");
  EXPECT_EQ(order.back(), "A2");
  // One column: 29 lines of cell plus spacing, and the top inset.
  const auto* grid = display->TaskPanel.get();
  const float expected = (grid->cellSize.y + grid->spacing.y) * 29 + grid->padding.top;
  EXPECT_FLOAT_EQ(grid->gameObject().GetComponent<rt::RectTransform>()->height(), expected);

  EXPECT_TRUE(btn->Mark->activeSelf());
  // Both counters stand at 10 and the next target is 50, so these two claims leave nothing
  // claimable.
  display->Rows[0]->Claim();
  display->Rows[1]->Claim();
  EXPECT_TRUE(btn->Mark->activeSelf());  // refreshed by the screen's OK
  display->OK();
  EXPECT_FALSE(btn->Mark->activeSelf());
}

TEST_F(Achievements, AtTheLevelsEndThePopupsChainIntoTasksThenTheResultPanel) {
  StartManagers();
  auto* news = News(true);
  auto* taskNews = game::BuildTaskNews(Canvas(), true)->GetComponent<game::TaskNews>();
  Frames(1);
  std::vector<std::string> shown;
  // The callback refers to a local of this test; the fixture's next SetUp clears it.
  game::NewsChain::SetResultPanel([&] { shown.push_back("result"); });

  // During play nothing shows.
  Am()->AchProgress(5, 10);
  Am()->AchProgress(14, 10);
  const game::Task* task = game::DailyTaskManager::Instance->ActiveTasks()[0];
  // Adds the task's whole target at once, so a single call finishes it whatever task the seed
  // picked.
  game::DailyTaskManager::Instance->Inc(task->TaskType, task->GetData().Amount);
  EXPECT_FALSE(news->isOpen);
  EXPECT_FALSE(taskNews->isOpen);
  EXPECT_EQ(news->Aches.size(), 2u);
  EXPECT_EQ(taskNews->Tasks.size(), 1u);

  game::NewsChain::GameEnd();
  // Three popups are expected, and closing the last one adds "result" from inside OK, which ends
  // the loop. The limit of 6 keeps a broken chain from looping forever.
  for (int i = 0; i < 6 && (shown.empty() || shown.back() != "result"); ++i) {
    if (news->isOpen) {
      shown.push_back(news->Name->text);
      news->OK();
    } else if (taskNews->isOpen) {
      shown.push_back(taskNews->Name->text);
      taskNews->OK();
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A5", "A14", task->Name, "result"}));
  EXPECT_FALSE(news->Panel->activeSelf());
  EXPECT_FALSE(taskNews->panel->activeSelf());
}

TEST_F(Achievements, WithNothingQueuedTheResultPanelComesAtOnce) {
  StartManagers();
  int results = 0;
  game::NewsChain::SetResultPanel([&] { ++results; });
  // The chain must reach the result panel both with no popup objects at all and, further down,
  // with popups whose queues are empty.
  game::NewsChain::GameEnd();  // no popups in this scene
  EXPECT_EQ(results, 1);
  News(true);
  game::BuildTaskNews(Canvas(), true);
  Frames(1);
  game::NewsChain::GameEnd();
  EXPECT_EQ(results, 2);
}

TEST_F(Achievements, InMenusPopupsShowOneAtATime) {
  StartManagers();
  auto* news = News(false);
  Am()->AchProgress(0, 10);
  Am()->AchProgress(1, 10);
  EXPECT_EQ(news->Name->text, "A0");
  EXPECT_TRUE(news->Panel->activeInHierarchy());
  // The queue holds only those still waiting: A0 is on screen and has left it, A1 remains.
  EXPECT_EQ(news->Aches.size(), 1u);
  news->OK();
  // Closing one popup opens the next within the same call, so no frame is needed in between.
  EXPECT_TRUE(news->isOpen);
  EXPECT_EQ(news->Name->text, "A1");
  news->OK();
  EXPECT_FALSE(news->isOpen);
  EXPECT_TRUE(news->RewardBoxes.empty());
}

}  // namespace

namespace {

// Only an amount of 1 takes the first word of a choice; 0 and 3 take the second. Each "%d" is
// replaced, and a percent sign without the "d" stays.
TEST(TargetTexts, TheAmountAndTheWordsThatFitItAreFilledIn) {
  struct Case {
    const char* text;
    int value;
    const char* shown;
  };
  const Case cases[] = {{"Finish %d {hunt|hunts}", 1, "Finish 1 hunt"},
                        {"Finish %d {hunt|hunts}", 3, "Finish 3 hunts"},
                        {"Finish %d {hunt|hunts}", 0, "Finish 0 hunts"},
                        {"Spend %d coins, %d in all", 500, "Spend 500 coins, 500 in all"},
                        // Not a choice: kept as written.
                        {"A {brace and %d", 2, "A {brace and 2"},
                        {"100%", 7, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(game::ReplaceAmount(c.text, c.value), c.shown) << c.text;
}

}  // namespace

namespace {

// A renamed achievement keeps the progress saved under its old name.
class RenamedAchievement : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    rt::Json content = rt::Json::parse(TieredContent());
    content["Achievements"][1]["Name"] = "Renamed";
    // The save key stands in for the name in the profile keys, so the entry still reads
    // "AchievementA1CrntAmount" after its name changes.
    content["Achievements"][1]["SaveKey"] = "A1";
    UseContent("achievements.json", content.dump());
  }
};

TEST_F(RenamedAchievement, KeepsItsSavedProgressThroughItsSaveKey) {
  // Written before the managers start, as a profile left by an earlier run would be.
  rt::Prefs::SetInt("AchievementA1CrntAmount", 7);
  rt::Prefs::SetInt("AchievementA1StarCount", 1);
  StartManagers();
  const auto& renamed = *AchievementManager::Instance->At(1);
  EXPECT_EQ(renamed.Name, "Renamed");
  EXPECT_EQ(renamed.CurrentAmount(), 7);
  EXPECT_EQ(renamed.StarCount(), 1);
  // An entry without a save key uses its name.
  EXPECT_EQ(AchievementManager::Instance->At(2)->CrntAmountKey(), "AchievementA2CrntAmount");
}

}  // namespace
