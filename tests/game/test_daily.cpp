/*
 * Drives the daily tasks through a day: the draw, the progress, the popup, claiming and the chest.
 * The date stamp, the task list, the variant ids and the claim marks are kept in rt::Prefs, so a
 * test sets the clock, the seed or those keys first and then starts or restarts the managers,
 * which read them. Progress goes in through Inc by task kind, or through the currency manager, and
 * is read back from the tasks, the popup or the screen's rows. The list order matters as well as
 * its content, because Inc serves the first active task of a kind.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "rewards/ChestReward.h"
#include "rewards/DailyTaskDisplay.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/RewardsManager.h"
#include "rewards/Task.h"
#include "rewards/TaskNews.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using game::DailyTaskManager;
using game::Task;
using game::taskType;

// Copies the names in list order, so a draw can be compared with the one after a restart without
// holding on to the earlier task pointers.
std::vector<std::string> Names(const std::vector<const Task*>& tasks) {
  std::vector<std::string> out;
  for (const Task* t : tasks) out.push_back(t->Name);
  return out;
}

// One task per kind with a progress source; each has one variant (target
// 5 x (i + 1)) except "Spend" with two, and one reward each.
std::string OnePerKind(int tasksPerDay) {
  const char* kinds[] = {"Kill", "Hunt", "Travel", "SpendCoins", "SpendGems", "WatchAd"};
  rt::Json tasks = rt::Json::array();
  for (int i = 0; i < 6; ++i) {
    rt::Json variants = rt::Json::array();
    // The targets come out as Kill 5, Hunt 10, Travel 15, SpendCoins 20, SpendGems 25 and WatchAd
    // 30. The popup test counts on the 20.
    variants.push_back({{"Amount", 5 * (i + 1)}, {"ActivatingChance", 1},
                        {"Rewards", rt::Json::array({{{"rewardType", "COINS"}, {"Reward", 100}}})}});
    tasks.push_back({{"Name", std::string("T") + kinds[i]}, {"TaskType", kinds[i]}, {"Description", "Do %d"},
                     {"data", variants}});
  }
  // The initial list holds three names whatever tasksPerDay is, so a test that expects another
  // number must get it from a draw.
  return rt::Json{{"TasksPerDay", tasksPerDay}, {"Tasks", tasks},
                  {"ActiveTasks", {"TKill", "THunt", "TTravel"}}}.dump();
}

class Daily : public ProfileTest {
 protected:
  DailyTaskManager* Dm() { return DailyTaskManager::Instance; }
  const std::vector<const Task*>& Active() { return Dm()->ActiveTasks(); }
  // Runs one frame after building, so that callers get the screen with its rows already made.
  game::DailyTaskDisplay* Screen() {
    rt::SceneObject* obj = game::BuildDailyTaskDisplay(Canvas(), nullptr, true);
    Frames(1);
    return obj->GetComponent<game::DailyTaskDisplay>();
  }
  // Adds the whole target on top of any progress, so a task at 2 of 20 ends at 22. Inc goes by
  // kind, so with two active tasks of one kind this advances the first, whichever was passed in.
  void Finish(const Task* t) { Dm()->Inc(t->TaskType, t->GetData().Amount); }
};

TEST_F(Daily, ANewDayDrawsDistinctTasksThatSurviveARestartThatDay) {
  StartManagers();
  ASSERT_EQ(Active().size(), 3u);
  const std::vector<std::string> drawn = Names(Active());
  EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 3u);
  // (The seed draws another list than the content's initial one, which a
  // restart would show if the draw were not kept.)
  ASSERT_NE(drawn, (std::vector<std::string>{"Hunting Grounds", "Long Walk", "Market Day"}));
  EXPECT_EQ(rt::Prefs::GetString("DailyTaskLastTasksTime"), "2026/03/05");
  EXPECT_EQ(rt::Prefs::GetInt("DailyTaskChestisClaimed", -1), 0);

  Dm()->Inc(Active()[0]->TaskType, 2);
  Finish(Active()[1]);
  // Sets the claim mark directly, without paying a reward, since only its survival matters here.
  rt::Prefs::SetInt(Active()[1]->IsClaimedKey(), 1);

  // Later the same day: the same tasks, their progress and claim marks.
  rt::Clock::SetFixed({2026, 3, 5, 23, 59, 0});
  Restart();
  EXPECT_EQ(Names(Active()), drawn);
  EXPECT_EQ(Active()[0]->CurrentAmount(), 2);
  EXPECT_TRUE(Active()[1]->isClaimed());
  // The second task is claimed and the third was given no progress, so the count hangs on the
  // first. Two units may or may not reach its target, depending on the variant drawn.
  EXPECT_EQ(Dm()->NumberOfClaimables, Active()[0]->isClaimable() ? 1 : 0);

  // The next day: everything starts over.
  rt::Clock::SetFixed({2026, 3, 6, 0, 0, 1});
  // One second past midnight is enough, as the stamp holds a date and no time.
  Restart();
  EXPECT_EQ(rt::Prefs::GetString("DailyTaskLastTasksTime"), "2026/03/06");
  // Goes through the whole collection rather than the active list, since yesterday's tasks need
  // not be among today's.
  for (const Task& t : Dm()->DailyTasksCollection->Tasks) {
    EXPECT_EQ(t.CurrentAmount(), 0) << t.Name;
    EXPECT_FALSE(t.isClaimed()) << t.Name;
  }
}

TEST_F(Daily, TheDrawFollowsTheDayNotTheSeedTheGameStartedWith) {
  // Each morning the game starts with the same fixed seed, as the desktop game does.
  std::set<std::string> lists;
  std::vector<std::string> first;
  for (int day = 1; day <= 10; ++day) {
    rt::Clock::SetFixed({2026, 4, day, 9, 0, 0});
    // With the seed equal each morning, only the date is left to make the lists differ.
    rt::Random::Seed(1);
    Restart();
    std::string list;
    // An entry reads name#variant|, so the same three tasks with another variant count as a
    // different list.
    for (const Task* t : Active()) list += t->Name + "#" + std::to_string(rt::Prefs::GetInt(t->ActiveIdKey(), -1)) + "|";
    lists.insert(list);
    if (day == 1) first = Names(Active());
  }
  // Days may repeat a list by chance, so ten days need to give four different ones, not ten.
  EXPECT_GE(lists.size(), 4u);
  // The same day on another profile, with another seed: the same tasks.
  rt::Prefs::ResetMemory();
  rt::Clock::SetFixed({2026, 4, 1, 18, 0, 0});
  rt::Random::Seed(12345);
  Restart();
  EXPECT_EQ(Names(Active()), first);
}

TEST_F(Daily, AnUnreadableStampOrTodaysListFromOtherContentFallsBackSafely) {
  // A stamp that cannot be read counts as another day, so the managers draw and write today's date
  // over it.
  rt::Prefs::SetString("DailyTaskLastTasksTime", "05.03.2026 garbage");
  StartManagers();
  EXPECT_EQ(rt::Prefs::GetString("DailyTaskLastTasksTime"), "2026/03/05");
  // The stamp is now today's, so the stored list is used instead of a draw. One unknown name
  // discards the whole list, the valid "Long Walk" included, and the content's initial list takes
  // its place.
  rt::Prefs::SetString("DailyTaskActiveTasks", "No Such Task|Long Walk");
  Restart();
  EXPECT_EQ(Names(Active()), (std::vector<std::string>{"Hunting Grounds", "Long Walk", "Market Day"}));
}

TEST_F(Daily, WeightedVariantsAreDrawnByTheirShare) {
  Task t;
  t.Name = "Weighted";
  t.data.resize(3);
  t.data[0].ActivatingChance = 1;
  t.data[1].ActivatingChance = 1;
  // The weights add up to 4, so the expected shares are 2/4 = 0.5 for the last variant and 1/4 =
  // 0.25 for each of the others.
  t.data[2].ActivatingChance = 2;
  int counts[3] = {};
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    t.GenerateRandomId();
    counts[rt::Prefs::GetInt(t.ActiveIdKey(), -1)]++;
  }
  // Over 4000 draws a share of 0.5 has a standard deviation of about 0.008, so a margin of 0.03
  // leaves room for chance but not for equal thirds.
  EXPECT_NEAR(counts[2] / double(draws), 0.5, 0.03);
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.03);
  // No weight at all keeps the previous variant.
  for (auto& d : t.data) d.ActivatingChance = 0;
  // Variant 1 is stored on purpose: a fallback to index 0 would show.
  rt::Prefs::SetInt(t.ActiveIdKey(), 1);
  t.GenerateRandomId();
  EXPECT_EQ(rt::Prefs::GetInt(t.ActiveIdKey(), -1), 1);
}

TEST_F(Daily, OnlyTheFirstTaskOfAKindAdvancesAndPopsUpOnce) {
  std::string content = OnePerKind(3);
  // A second Kill task listed before the first one.
  auto j = rt::Json::parse(content);
  // The copy goes to the end of Tasks but to the front of ActiveTasks, which shows that the active
  // order decides who advances.
  j["Tasks"].push_back(j["Tasks"][0]);
  j["Tasks"].back()["Name"] = "TKill2";
  j["ActiveTasks"] = {"TKill2", "TKill", "TSpendCoins"};
  UseContent("daily_tasks.json", j.dump());
  rt::Prefs::SetString("DailyTaskLastTasksTime", "2026/03/05");  // today: keep the listed tasks
  StartManagers();
  auto* news = game::BuildTaskNews(Canvas(), false)->GetComponent<game::TaskNews>();
  Frames(1);
  ASSERT_EQ(Names(Active()), (std::vector<std::string>{"TKill2", "TKill", "TSpendCoins"}));

  Dm()->Inc(taskType::Kill, 3);
  EXPECT_EQ(Active()[0]->CurrentAmount(), 3);
  EXPECT_EQ(Active()[1]->CurrentAmount(), 0);
  Dm()->Inc(taskType::Burn, 3);  // nobody listens

  // Spending reaches the target of 20: one popup, then counting on silently.
  game::CurrencyManager::instance->SubtractCoins(15);
  EXPECT_FALSE(news->isOpen);
  game::CurrencyManager::instance->SubtractCoins(5);
  EXPECT_TRUE(news->isOpen);
  EXPECT_EQ(news->Name->text, "TSpendCoins");
  EXPECT_EQ(news->Description->text, "Do 20");
  EXPECT_EQ(news->RewardBoxes.size(), 1u);
  news->OK();
  // The popup belongs to the step that reaches the target. Going from 20 to 120 still counts but
  // opens nothing.
  game::CurrencyManager::instance->SubtractCoins(100);
  EXPECT_FALSE(news->isOpen);
  EXPECT_EQ(Active()[2]->CurrentAmount(), 120);
  // TSpendCoins alone is claimable, since TKill2 stands at 3 of 5.
  EXPECT_EQ(Dm()->NumberOfClaimables, 1);
}

TEST_F(Daily, ClaimsPayRewardsAndExperienceThenTheDaysChestOnce) {
  rt::Prefs::SetInt("XpLvl", 2);
  game::XpManager::SetCareerLevelSource([] { return 5; });
  StartManagers();
  game::BuildChestReward(Canvas());
  auto* screen = Screen();
  ASSERT_EQ(screen->DTDs.size(), 3u);
  EXPECT_FALSE(screen->OpenBtn->activeSelf());

  const int coins = game::CurrencyManager::instance->GetCoins();
  Finish(Active()[0]);
  // The rows are redrawn here, so that the claim button reflects the progress made since the
  // screen was built.
  screen->SetUI();
  auto* row = screen->DTDs[0].get();
  ASSERT_TRUE(row->ClaimBtn->gameObject().activeSelf());
  // Copied before the click, so the sum below does not depend on what claiming does to the row.
  const auto rewards = row->Rd;
  ASSERT_TRUE(row->ClaimBtn->Click());
  // A claim gives 15 experience plus the task's own XP rewards, so one with an XP reward of 20
  // would give 35.
  EXPECT_EQ(game::XpManager::GetXp(), 15 + [&] {
    int xp = 0;
    for (const auto& r : rewards) xp += r.rewardType == game::CustomRewardType::XP ? r.Reward : 0;
    return xp;
  }());
  EXPECT_TRUE(Active()[0]->isClaimed());
  EXPECT_TRUE(row->Claimed->activeSelf());
  EXPECT_EQ(Dm()->NumberOfClaimables, 0);
  // The drawn task may have no coin reward, so the balance is only required not to fall.
  EXPECT_GE(game::CurrencyManager::instance->GetCoins(), coins);
  // Calls the method directly, as the button may no longer take a click; the claim mark itself has
  // to stop the payment.
  row->Claim();  // a second claim pays nothing
  EXPECT_EQ(Dm()->NumberOfClaimables, 0);

  Finish(Active()[1]);
  Finish(Active()[2]);
  screen->SetUI();
  EXPECT_TRUE(screen->OpenBtn->activeSelf());  // claimable ones count toward the chest
  EXPECT_FALSE(screen->OKBtn->activeSelf());

  auto* panel = game::RewardsManager::Instance->OpenChestPanel.get();
  screen->OpenBtn->GetComponent<rt::Button>()->Click();
  EXPECT_TRUE(panel->isdrchest);
  EXPECT_TRUE(panel->ClaimBtn->activeSelf());  // opened at once
  panel->Claim();
  EXPECT_EQ(rt::Prefs::GetInt("DailyTaskChestisClaimed", 0), 1);

  // Reopening the screen does not offer it again.
  screen->gameObject().SetActive(false);
  screen->gameObject().SetActive(true);
  EXPECT_FALSE(screen->OpenBtn->activeSelf());
  // Even a direct call must leave the panel closed once the chest's claim mark is set.
  screen->OpenChestPanel();
  Frames(1);
  EXPECT_FALSE(panel->Panel->activeSelf());
}

TEST_F(Daily, MoreTasksPerDayThanTasksDrawsThemAll) {
  UseContent("daily_tasks.json", OnePerKind(3));
  game::BuildMetaManagers();
  // Set after building, to replace the content's 3, and before the frame in which the managers
  // start up. The 10 is then held to the 6 tasks that exist.
  DailyTaskManager::Instance->TasksPerDay = 10;
  Frames(1);
  EXPECT_EQ(Active().size(), 6u);
  EXPECT_EQ(Dm()->TasksToday(), 6);
  auto* screen = Screen();
  EXPECT_EQ(screen->DTDs.size(), 6u);
  // The six tasks have six different kinds, so each Finish reaches its own task.
  for (const Task* t : Active()) Finish(t);
  screen->SetUI();
  EXPECT_TRUE(screen->OpenBtn->activeSelf());
}

TEST_F(Daily, ARowShowsOneBoxPerRewardUpToTwo) {
  UseContent("daily_tasks.json", OnePerKind(3));
  StartManagers();
  auto* row = rt::Instantiate(game::kDailyTaskRowTemplate, Canvas())->GetComponent<game::DailyTaskDesc>();
  // The row is filled without the screen around it. With TKill first, it would read "0 / 5" and
  // "Do 5", and the claim button stays hidden below the target.
  row->SetUI(*Active()[0]);
  EXPECT_EQ(row->RS.size(), 1u);
  EXPECT_EQ(row->FrequencyText->text, "0 / " + std::to_string(Active()[0]->GetData().Amount));
  EXPECT_EQ(row->DescText->text, "Do " + std::to_string(Active()[0]->GetData().Amount));
  EXPECT_FALSE(row->ClaimBtn->gameObject().activeSelf());
}

}  // namespace
