/*
 * Exercises the player's stored progress: coins and gems, lion levels and cards, experience and
 * chests. Most tests write values to the prefs, start the managers, then act through the manager
 * instances, player data or widgets and check both the stored values and what is shown. The prefs
 * are the state all these parts share, so values a manager should find at startup have to be
 * written before StartManagers runs. The displays are built after the managers and read the same
 * keys.
 */
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "menus/MainMenu.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpDisplay.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/ChestReward.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/RewardsManager.h"
#include "hud/FillImageEffect.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

using game::CurrencyManager;
using game::PlayerData;
using game::PlayerDataScript;
using State = game::PlayerData::State;

class Profile : public ProfileTest {};

TEST_F(Profile, FreshProfileSeedsBalancesOnceAndDuplicatesRemoveThemselves) {
  EXPECT_FALSE(rt::Prefs::HasKey("Coins"));
  StartManagers();
  ASSERT_NE(CurrencyManager::instance, nullptr);
  // The fallback of -1 tells a missing key from a stored 0, which a fallback of 0 would hide.
  EXPECT_EQ(rt::Prefs::GetInt("Coins", -1), 500);
  EXPECT_EQ(rt::Prefs::GetInt("Crystals", -1), 20);
  EXPECT_TRUE(rt::Prefs::HasKey("firstTimeUpdate"));
  EXPECT_EQ(rt::Prefs::GetInt("Xp", 0), 0);
  EXPECT_EQ(rt::Prefs::GetInt("XpLvl", 0), 0);

  // A later scene brings its own set: the first ones stay, the balances are
  // not seeded again.
  CurrencyManager* first = CurrencyManager::instance;
  // 500 - 377 leaves 123, a balance that no seeding gives, so a second seeding by the duplicate
  // set would be seen at once.
  first->SubtractCoins(377);
  game::BuildMetaManagers();
  Frames(2);
  EXPECT_EQ(CurrencyManager::instance, first);
  EXPECT_EQ(first->GetCoins(), 123);
  std::vector<CurrencyManager*> cms;
  rt::FindObjectsOfType(cms, true);
  EXPECT_EQ(cms.size(), 1u);
  std::vector<game::DailyTaskManager*> dms;
  rt::FindObjectsOfType(dms, true);
  EXPECT_EQ(dms.size(), 1u);

  // Survives a scene switch.
  auto& sm = rt::Engine::Get().scenes();
  // The new scene's builder makes yet another set of managers, so this checks two things: the
  // first set outlives the switch, and it still wins over the newcomers.
  sm.Register(7, "Other", [](rt::Scene&) { game::BuildMetaManagers(); });
  sm.LoadImmediate(7);
  Frames(2);
  EXPECT_EQ(CurrencyManager::instance, first);
  EXPECT_NE(game::AchievementManager::Instance, nullptr);
  EXPECT_NE(game::RewardsManager::Instance, nullptr);
}

TEST_F(Profile, SeedingGivesStartingBalancesOnlyWhereTheProfileHasNone) {
  // A balance written before the first start (or by a first run cut short
  // between the seeding's writes) is the player's and stays.
  struct Case {
    int coins, gems;  // -1: absent before the first start
    int wantCoins, wantGems;
  };
  // Each balance is decided on its own. In the third row a stored 0 for gems counts as a balance
  // and stays, while the missing coins are seeded with 500.
  for (const Case& c : {Case{-1, -1, 500, 20}, Case{499, -1, 499, 20}, Case{-1, 0, 500, 0}, Case{7, 9, 7, 9}}) {
    SCOPED_TRACE("coins " + std::to_string(c.coins) + ", gems " + std::to_string(c.gems));
    rt::Engine::Reset();
    rt::Prefs::ResetMemory();
    if (c.coins >= 0) rt::Prefs::SetInt("Coins", c.coins);
    if (c.gems >= 0) rt::Prefs::SetInt("Crystals", c.gems);
    StartManagers();
    EXPECT_EQ(rt::Prefs::GetInt("Coins", -1), c.wantCoins);
    EXPECT_EQ(rt::Prefs::GetInt("Crystals", -1), c.wantGems);
    EXPECT_TRUE(rt::Prefs::HasKey("firstTimeUpdate"));
  }
}

TEST_F(Profile, SubtractionDownToZeroNotifiesAndBelowIsRefusedWithoutCounting) {
  StartManagers();
  auto* cm = CurrencyManager::instance;
  std::vector<std::string> changes;
  // The listeners are added after the managers have started, so any change made by the seeding is
  // not in the list.
  CurrencyManager::coinsChangedEvent.Add([&](const std::string& k) { changes.push_back("coins:" + k); });
  CurrencyManager::gemsChangedEvent.Add([&](const std::string& k) { changes.push_back("gems:" + k); });

  EXPECT_TRUE(cm->SubtractCoins(500));
  EXPECT_EQ(cm->GetCoins(), 0);
  EXPECT_FALSE(cm->SubtractCoins(1));
  EXPECT_EQ(cm->GetCoins(), 0);
  EXPECT_TRUE(Logged("'dont have enough coins"));
  EXPECT_FALSE(cm->SubtractGems(21));
  EXPECT_EQ(cm->GetGems(), 20);
  cm->AddGems(5);
  // Four calls were made but only two notified: spending the 500 coins and adding 5 gems. Neither
  // refused subtraction may appear here.
  EXPECT_EQ(changes, (std::vector<std::string>{"coins:Coins", "gems:Crystals"}));

  // Only the 500 really spent count toward the spending achievements and the
  // day's SpendCoins task; the refused attempts count for nothing.
  auto* am = game::AchievementManager::Instance;
  // These three counters follow coins spent, so one payment of 500 moves all of them. The next
  // three must stay at 0, even after the refused attempt to pay 21 gems.
  for (int n : {0, 10, 25}) EXPECT_EQ(am->At(n)->CurrentAmount(), 500) << n;
  for (int n : {1, 11, 20}) EXPECT_EQ(am->At(n)->CurrentAmount(), 0) << n;
  const auto& active = game::DailyTaskManager::Instance->ActiveTasks();
  // The amount is checked only if a SpendCoins task is among the day's active ones; a day without
  // it passes.
  for (const game::Task* t : active) {
    if (t->TaskType == game::taskType::SpendCoins) {
      EXPECT_EQ(t->CurrentAmount(), 500);
    }
  }
  // Adding by key reaches the same balance as the coin methods: 0 + 40 reads back as 40.
  cm->AddCurrency("Coins", 40);
  EXPECT_EQ(cm->GetCoins(), 40);
}

TEST_F(Profile, CoinsShowAtOnceGemsCountDownAndJumpBeyondFifty) {
  // The first-start flag and both balances are set beforehand, so the managers keep 700 and 120
  // instead of seeding.
  rt::Prefs::SetInt("firstTimeUpdate", 1);
  rt::Prefs::SetInt("Coins", 700);
  rt::Prefs::SetInt("Crystals", 120);
  StartManagers();
  rt::SceneObject* ui = game::BuildCurrencyUi(Canvas());
  auto* cu = ui->GetComponent<game::CurrencyUi>();
  Frames(1);
  EXPECT_EQ(cu->_coinsText->text, "700");
  EXPECT_EQ(cu->_gemsText->text, "120");  // 0 -> 120 is more than 50: at once

  // A change of 20 is within 50, so the text counts down: after half a second it lies strictly
  // between 120 and 100, and two seconds later it has arrived.
  CurrencyManager::instance->SubtractGems(20);
  Seconds(0.5f);
  const int mid = std::stoi(cu->_gemsText->text);
  EXPECT_LT(mid, 120);
  EXPECT_GT(mid, 100);
  Seconds(2.0f);
  EXPECT_EQ(cu->_gemsText->text, "100");

  // A change of 60 is over 50, so the text must already be right with no frame run in between.
  CurrencyManager::instance->AddGems(60);
  EXPECT_EQ(cu->_gemsText->text, "160");
  CurrencyManager::instance->AddCoins(5);
  EXPECT_EQ(cu->_coinsText->text, "705");
  EXPECT_EQ(cu->_gemsText->text, "160");

  // An inactive display misses changes until it is shown again.
  ui->SetActive(false);
  // The balance is now 710 while the hidden text keeps 705; a hidden display does not follow the
  // change event.
  CurrencyManager::instance->AddCoins(5);
  EXPECT_EQ(cu->_coinsText->text, "705");
}

// Levels 0 and 1 both give the base value, and each level after that multiplies by 1.1: level 3
// gives 100 * 1.1 * 1.1 = 121. Attack follows the same curve from 20, hence health / 5. The cards
// needed start at 5 and double per level, so level 3 needs 5 * 8 = 40.
TEST_F(Profile, LevelScaledStatsCardsAndStatesFollowTheTable) {
  PlayerData lion;
  lion.Name = "Test Lion";
  lion.Health = 100;
  lion.Attack = 20;
  lion.Stamina = 50;
  const float health[] = {100, 100, 110, 121, 133.1f, 146.41f, 161.051f, 177.1561f, 194.8717f, 214.3589f};
  const int cards[] = {5, 10, 20, 40, 80, 160, 320, 640, 1280, 2560};
  for (int level = 0; level <= 9; ++level) {
    rt::Prefs::SetInt("Test LionLevel", level);
    EXPECT_FLOAT_EQ(lion.GetHealth(), health[level]) << "level " << level;
    EXPECT_FLOAT_EQ(lion.GetAtk(), health[level] / 5.0f) << "level " << level;
    EXPECT_EQ(lion.GetCardsNeeded(), cards[level]) << "level " << level;
  }
  // The rows sit on the edges. One card short is not upgradable (9 of 10, 39 of 40) and the exact
  // number is. Level 0 stays locked even with 500 cards, and level 9 is the maximum whatever the
  // card count.
  struct Case {
    int level, cards;
    State state;
  } cases[] = {
      {0, 0, State::isLocked},  {0, 500, State::isLocked},       {1, 9, State::isNotUpgradable},
      {1, 10, State::isUpgradable}, {3, 39, State::isNotUpgradable}, {3, 40, State::isUpgradable},
      {8, 1280, State::isUpgradable}, {9, 0, State::isMax},       {9, 99999, State::isMax},
  };
  for (const auto& c : cases) {
    rt::Prefs::SetInt("Test LionLevel", c.level);
    rt::Prefs::SetInt("Test LionCardQuantity", c.cards);
    EXPECT_EQ(lion.getState(), c.state) << c.level << " / " << c.cards;
  }
  // Different raw ratings, 295 and 240, both come out at 1.95, so mobility and attack speed use
  // different conversions, and swapping them would fail here.
  lion.Mobility = 295;
  lion.AttackSpeed = 240;
  EXPECT_FLOAT_EQ(lion.getMobility(), 1.95f);
  EXPECT_FLOAT_EQ(lion.getAttackSpeed(), 1.95f);
}

TEST_F(Profile, UnlockAndUpgradeWithCollectedCards) {
  const PlayerData* zeus = PlayerDataScript::Get().getPlayerData(2);
  ASSERT_NE(zeus, nullptr);
  EXPECT_EQ(zeus->getState(), State::isLocked);
  // The 7 cards kept while locked and the 3 added later make exactly the 10 that level 1 needs.
  // LionUpgrade returns the new level: 1 on unlocking, then 2.
  zeus->AddCards(7);  // cards of a locked lion are kept
  EXPECT_EQ(zeus->LionUpgrade(), 1);
  EXPECT_EQ(zeus->getState(), State::isNotUpgradable);
  zeus->AddCards(3);
  EXPECT_EQ(zeus->getState(), State::isUpgradable);
  // Unlocking brings no bonus: level 1 still has the base health, and the first factor of 1.1
  // comes with level 2.
  EXPECT_FLOAT_EQ(zeus->GetHealth(), zeus->Health);
  EXPECT_EQ(zeus->LionUpgrade(), 2);
  EXPECT_FLOAT_EQ(zeus->GetHealth(), zeus->Health * 1.1f);
  EXPECT_EQ(zeus->GetCardQuantity(), 10);  // never spent
  EXPECT_EQ(zeus->getState(), State::isNotUpgradable);  // 20 needed now
}

TEST_F(Profile, TheActiveLionIsAlwaysARosterLion) {
  const PlayerDataScript& roster = PlayerDataScript::Get();
  ASSERT_EQ(roster.getSkinTotal(), 10);
  // An index of -1 asks for the active lion, and with no index stored that is the first one.
  EXPECT_EQ(roster.getPlayerData(-1), &roster.Players[0]);
  rt::Prefs::SetInt("ActiveLionIndex", 4);
  EXPECT_EQ(roster.getPlayerData(-1), &roster.Players[4]);
  // A bad stored index falls back to the first lion, even 10, which is just past the end. A bad
  // index passed directly gives null instead, as the two checks after the loop show, so such
  // callers must test the result.
  for (int bad : {10, 42, -3}) {
    rt::Prefs::SetInt("ActiveLionIndex", bad);
    EXPECT_EQ(roster.getPlayerData(-1), &roster.Players[0]) << bad;
  }
  EXPECT_EQ(roster.getPlayerData(10), nullptr);
  EXPECT_EQ(roster.getPlayerData(-2), nullptr);
  // A damaged level reads as the nearest real one.
  rt::Prefs::SetInt(roster.Players[0].LevelKey(), 57);
  EXPECT_EQ(roster.Players[0].getState(), State::isMax);
  // A stored 57 is read as 9, the top level, for both state and health. Unclamped, the scaling
  // would apply 1.1 dozens of times.
  EXPECT_FLOAT_EQ(roster.Players[0].GetHealth(), PlayerData::Scaled(roster.Players[0].Health, 9));
}

// Builds the experience display on the test canvas. Tests that click its reward button also build
// the chest reward, and they do so before the display.
class Experience : public ProfileTest {
 protected:
  game::XpDisplay* Display() {
    rt::SceneObject* obj = game::BuildXpDisplay(Canvas());
    return obj->GetComponent<game::XpDisplay>();
  }
  static rt::Button* RewardButton(game::XpDisplay* xd) { return xd->Reward->GetComponent<rt::Button>(); }
};

TEST_F(Experience, FreshProfileShowsLevelOneAndTheChestOnlyAboveTheThreshold) {
  StartManagers();
  game::BuildChestReward(Canvas());
  game::XpManager::AddXp(25);
  auto* xd = Display();
  Frames(1);
  EXPECT_EQ(xd->LvlText->text, "Lvl 1");
  EXPECT_FLOAT_EQ(xd->Xp.MaxValue, 50);
  // The first threshold is 50, so 25 points fill half of the bar.
  EXPECT_FLOAT_EQ(xd->Fill->myFillImg->fillAmount, 0.5f);
  EXPECT_FALSE(xd->Reward->activeSelf());
  // This takes the points back to 0, so the next 50 land exactly on the threshold.
  game::XpManager::AddXp(-25);

  game::XpManager::AddXp(50);
  // Switching the display off and on makes it read the points again; adding points alone is not
  // relied on to refresh it.
  xd->gameObject().SetActive(false);
  xd->gameObject().SetActive(true);
  EXPECT_FALSE(xd->Reward->activeSelf());  // equal is not enough
  // Click returns false while the reward is hidden, and the level stays at 0, so a chest cannot be
  // taken early.
  EXPECT_FALSE(RewardButton(xd)->Click());
  EXPECT_EQ(game::XpManager::GetXpLvl(), 0);

  game::XpManager::AddXp(1);
  xd->gameObject().SetActive(false);
  xd->gameObject().SetActive(true);
  ASSERT_TRUE(xd->Reward->activeSelf());
  EXPECT_TRUE(RewardButton(xd)->Click());
  // Claiming takes the threshold off the points and keeps the rest: 51 - 50 = 1. The level goes
  // from 0 to 1 and the next threshold is 100. The chest itself is not opened yet, so no points
  // for opening are added.
  EXPECT_EQ(game::XpManager::GetXp(), 1);
  EXPECT_EQ(game::XpManager::GetXpLvl(), 1);
  EXPECT_EQ(xd->LvlText->text, "Lvl 2");
  EXPECT_FLOAT_EQ(xd->Xp.MaxValue, 100);
  EXPECT_FALSE(xd->Reward->activeSelf());
}

TEST_F(Experience, SurplusCarriesOverTwiceWithAChestEachTime) {
  // 180 points cover two levels in a row: 180 - 50 = 130, then 130 - 100 = 30. After the first
  // claim 130 is still above 100, so the reward stays on offer.
  rt::Prefs::SetInt("Xp", 180);
  StartManagers();
  game::BuildChestReward(Canvas());
  Frames(1);
  auto* panel = game::RewardsManager::Instance->OpenChestPanel.get();
  ASSERT_NE(panel, nullptr);
  auto* xd = Display();
  ASSERT_TRUE(RewardButton(xd)->Click());
  EXPECT_EQ(game::XpManager::GetXp(), 130);
  EXPECT_EQ(game::XpManager::GetXpLvl(), 1);
  EXPECT_TRUE(xd->Reward->activeSelf());
  EXPECT_TRUE(panel->Panel->activeSelf());
  ASSERT_TRUE(RewardButton(xd)->Click());
  EXPECT_EQ(game::XpManager::GetXp(), 30);
  EXPECT_EQ(game::XpManager::GetXpLvl(), 2);
  EXPECT_EQ(xd->LvlText->text, "Lvl 3");
  EXPECT_FALSE(xd->Reward->activeSelf());
  EXPECT_EQ(game::AchievementManager::Instance->At(24)->CurrentAmount(), 2);

  // Two chests: the second waits for the first one's claim. Opening each
  // grants n + 1 at the new level (3).
  panel->Open();
  // The stored level is 2 after both claims, so opening grants 2 + 1 = 3 points: 30 becomes 33.
  EXPECT_EQ(game::XpManager::GetXp(), 33);
  panel->Claim();
  Frames(1);
  // The first claim must bring the panel back with its open button for the second chest. Only the
  // second claim closes it.
  EXPECT_TRUE(panel->Panel->activeSelf());
  EXPECT_TRUE(panel->OpenBtn->activeSelf());
  panel->Open();
  panel->Claim();
  Frames(1);
  EXPECT_FALSE(panel->Panel->activeSelf());
}

TEST_F(Experience, GrantsScaleWithThePlayerLevel) {
  rt::Prefs::SetInt("XpLvl", 2);
  // The source fixes N at 5 and the stored player level at 2, so the amounts are exact: completing
  // a career level gives 3 * 5 = 15 and opening a chest gives 2 + 1 = 3.
  game::XpManager::SetCareerLevelSource([] { return 5; });
  using E = game::XpEvent;
  const struct {
    E event;
    int amount;
  } table[] = {{E::WildlifeDeath, 9}, {E::Eat, 3},  {E::HuntEnd, 3},         {E::FireAttackEnd, 3},
               {E::PlayerDeath, 7},   {E::CareerComplete, 15}, {E::FreeModeComplete, 6}, {E::DailyTaskClaim, 15},
               {E::ChestOpen, 3}};
  int total = 0;
  for (const auto& row : table) {
    EXPECT_EQ(game::XpManager::Grant(row.event), row.amount);
    total += row.amount;
    // The running total shows that Grant adds just what it returns. The player level does not rise
    // along the way, as it goes up only when a reward is claimed, so later rows are not scaled
    // differently.
    EXPECT_EQ(game::XpManager::GetXp(), total);
  }
  // Without a test's source, N is the level the main menu chose.
  game::XpManager::SetCareerLevelSource(nullptr);
  // levelNumber is static and outlives the test, so the old value is kept and put back. With 7
  // chosen the career amount is 3 * 7 = 21.
  const int chosen = game::MainMenu::levelNumber;
  game::MainMenu::levelNumber = 7;
  EXPECT_EQ(game::XpManager::AmountFor(E::CareerComplete), 21);
  game::MainMenu::levelNumber = chosen;
}

}  // namespace
