// Balances, counters and levels read from a damaged or long-played profile:
// sums stop at the ends of int, levels read as ones the game can reach, and
// content cannot set amounts that would overflow the first reward.
#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "ProfileFixture.h"
#include "content/Content.h"
#include "hud/GameUIManager.h"
#include "profile/Limits.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpDisplay.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/ChestReward.h"
#include "rewards/Task.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using game::CurrencyManager;

class ProfileLimits : public ProfileTest {};

TEST_F(ProfileLimits, BalancesSaturateInsteadOfWrapping) {
  StartManagers();
  CurrencyManager* cm = CurrencyManager::instance;
  ASSERT_NE(cm, nullptr);
  // Only 10 below the top, so adding 1000 has to stop at INT_MAX, and a second 1000 must leave it
  // there.
  rt::Prefs::SetInt("Coins", INT_MAX - 10);
  cm->AddCoins(1000);
  EXPECT_EQ(cm->GetCoins(), INT_MAX);
  cm->AddCoins(1000);
  EXPECT_EQ(cm->GetCoins(), INT_MAX);

  rt::Prefs::SetInt("Crystals", INT_MIN + 5);
  cm->AddGems(-100);
  EXPECT_EQ(cm->GetGems(), INT_MIN);
  // A damaged negative balance cannot pay, whatever the price.
  EXPECT_FALSE(cm->SubtractGems(INT_MAX));
  EXPECT_FALSE(cm->SubtractGems(1));
  EXPECT_EQ(cm->GetGems(), INT_MIN);

  // A negative price from a damaged caller cannot wrap the test either.
  rt::Prefs::SetInt("Coins", 10);
  // Taking away a price of -2147483647 means adding it: 10 + 2147483647 is past the top, so the
  // balance stops at INT_MAX. The call still reports success.
  EXPECT_TRUE(cm->SubtractCoins(INT_MIN + 1));
  EXPECT_EQ(cm->GetCoins(), INT_MAX);
}

TEST_F(ProfileLimits, ExperienceAndCountersSaturate) {
  StartManagers();
  rt::Prefs::SetInt("Xp", INT_MAX - 1);
  // Experience takes the same kind of sum as the balances: one point below the top plus 500 must
  // end at INT_MAX.
  game::XpManager::AddXp(500);
  EXPECT_EQ(game::XpManager::GetXp(), INT_MAX);

  const game::Achievement* ach = game::AchievementManager::Instance->At(0);
  ASSERT_NE(ach, nullptr);
  rt::Prefs::SetInt(ach->CrntAmountKey(), INT_MAX - 3);
  ach->IncCurrentAmount(100);
  EXPECT_EQ(ach->CurrentAmount(), INT_MAX);
  // A star count far beyond the real range reads as 3, and the claim leaves 3 in the prefs instead
  // of adding one to INT_MAX and wrapping.
  rt::Prefs::SetInt(ach->StarCountKey(), INT_MAX);
  ach->Claim();
  EXPECT_EQ(rt::Prefs::GetInt(ach->StarCountKey()), 3);

  const game::Task& task = game::DailyTasksScriptable::Get().Tasks.at(0);
  rt::Prefs::SetInt(task.CrntAmountKey(), INT_MAX);
  // The task's counter is already full, so any increase has to leave it unchanged.
  task.IncTask(7);
  EXPECT_EQ(task.CurrentAmount(), INT_MAX);

  const game::PlayerData& lion = game::PlayerDataScript::Get().Players.at(0);
  rt::Prefs::SetInt(lion.CardQuantityKey(), INT_MAX - 1);
  lion.AddCards(40);
  EXPECT_EQ(lion.GetCardQuantity(), INT_MAX);
}

TEST_F(ProfileLimits, DamagedPlayerLevelsAreClampedAndGrantNothingExtra) {
  struct Case {
    int stored, shown;
  } cases[] = {{-4, 0}, {INT_MIN, 0}, {INT_MAX, game::kMaxXpLvl}};
  // The prefs are cleared and written before Restart, so the managers come up on the damaged level
  // just as they would at a real start. Negative levels read as 0 and huge ones as kMaxXpLvl.
  for (const Case& c : cases) {
    rt::Prefs::ResetMemory();
    rt::Prefs::SetInt("XpLvl", c.stored);
    rt::Prefs::SetInt("Xp", 10);
    Restart();
    game::BuildChestReward(Canvas());
    rt::SceneObject* obj = game::BuildXpDisplay(Canvas());
    auto* xd = obj->GetComponent<game::XpDisplay>();
    Frames(1);
    EXPECT_EQ(game::XpManager::GetXpLvl(), c.shown) << c.stored;
    // The label shows the level plus one. With INT_MAX unclamped, that addition would overflow, as
    // could the threshold and amounts worked out from the level.
    EXPECT_EQ(xd->LvlText->text, "Lvl " + std::to_string(c.shown + 1)) << c.stored;
    EXPECT_GT(xd->Xp.MaxValue, 0) << c.stored;
    // 10 points are below every threshold: no chest to take.
    EXPECT_FALSE(xd->Reward->activeSelf()) << c.stored;
    EXPECT_FALSE(xd->Reward->GetComponent<rt::Button>()->Click()) << c.stored;
    // The refused click must leave the 10 points alone; a claim would have taken a threshold off
    // them.
    EXPECT_EQ(game::XpManager::GetXp(), 10) << c.stored;
    EXPECT_GT(game::XpManager::AmountFor(game::XpEvent::WildlifeDeath), 0) << c.stored;
  }
}

TEST_F(ProfileLimits, ContentAmountsAreBounded) {
  const std::string file = rt::Content::Root() + "/rewards.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The test edits a copy of the real rewards.json in memory, so the fields it does not touch stay
  // valid and the one bad amount is the only thing to report.
  std::string bad = text.str();
  const std::string from = "\"CoinDefaultValue\":";
  const auto at = bad.find(from);
  // Without this stop a missing key would go on to replace() with npos, which throws
  // std::out_of_range.
  ASSERT_NE(at, std::string::npos);
  // The old number ends at the first comma, closing brace or newline, so only the value is
  // replaced and the JSON stays well formed.
  const auto end = bad.find_first_of(",}\n", at + from.size());
  bad.replace(at, end - at, from + " 2147483647");
  UseContent("rewards.json", bad);
  const auto problems = rt::Content::CheckAll();
  // The new value still fits an int, so it parses; it has to be turned down by a limit on the
  // field. Exactly one problem also shows that the rest of the content passes.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("content/rewards.json: field \"Currency.CoinDefaultValue\""), std::string::npos)
      << problems[0];
}

}  // namespace
