// The meta-game screens as a player (or a runner script) works them: buttons
// found by name, clicked only when they can react.
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "profile/MetaScreens.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementDisplay.h"
#include "rewards/AchievementManager.h"
#include "rewards/AchievementNews.h"
#include "rewards/DailyTaskDisplay.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/Task.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

class Screens : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    StartManagers();
    screens_ = game::BuildMetaScreens(Canvas());
    Frames(1);
  }
  // Like the runner's `press NAME`: the first button of that name that can react.
  bool Press(const std::string& name) {
    std::vector<rt::Button*> buttons;
    rt::FindObjectsOfType(buttons);
    for (rt::Button* b : buttons)
      if (b->gameObject().name == name && b->IsInteractable()) {
        b->Click();
        Frames(1);
        return true;
      }
    return false;
  }
  std::string TextOf(rt::SceneObject* root, const std::string& name) {
    std::vector<rt::Text*> texts;
    root->GetComponentsInChildren(texts);
    for (rt::Text* t : texts)
      if (t->gameObject().name == name) return t->text;
    return "<none>";
  }
  game::MetaScreens screens_;
};

TEST_F(Screens, AnAchievementFromPopupToClaimToTheButtonsMark) {
  EXPECT_EQ(TextOf(screens_.currency, "_coinsText"), "500");
  EXPECT_EQ(TextOf(screens_.xp, "LvlText"), "Lvl 1");
  EXPECT_FALSE(Press("ClaimBtn"));  // no screen is shown

  auto* am = game::AchievementManager::Instance;
  am->AchProgress(5, am->At(5)->GetData().Amount);  // "First Blood" reached
  EXPECT_EQ(TextOf(screens_.achievementNews, "Name"), am->At(5)->Name);
  ASSERT_TRUE(Press("OK"));
  EXPECT_FALSE(screens_.achievementNews->GetComponent<game::AchievementNews>()->isOpen);

  // The mark follows the count each time the button is shown.
  auto* btn = screens_.achievementsBtn->GetComponent<game::AchievementsBtn>();
  EXPECT_FALSE(btn->Mark->activeSelf());
  screens_.achievementsBtn->SetActive(false);
  screens_.achievementsBtn->SetActive(true);
  EXPECT_TRUE(btn->Mark->activeSelf());
  ASSERT_TRUE(Press("AchievementsBtn"));
  EXPECT_TRUE(screens_.achievements->activeSelf());
  const int coins = game::CurrencyManager::instance->GetCoins();
  ASSERT_TRUE(Press("ClaimBtn"));  // the claimable row is first
  EXPECT_EQ(am->At(5)->StarCount(), 1);
  EXPECT_GT(game::CurrencyManager::instance->GetCoins(), coins);
  EXPECT_FALSE(Press("ClaimBtn"));  // nothing else to claim
  ASSERT_TRUE(Press("OK"));  // closes the screen and refreshes the mark
  EXPECT_FALSE(screens_.achievements->activeSelf());
  EXPECT_FALSE(btn->Mark->activeSelf());
}

TEST_F(Screens, TheDaysTasksThenTheirChest) {
  auto* dm = game::DailyTaskManager::Instance;
  for (const game::Task* t : dm->ActiveTasks()) dm->Inc(t->TaskType, t->GetData().Amount);
  // Three popups, one after the other.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("OK")) << i;
  ASSERT_TRUE(Press("DailyTasksBtn"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("ClaimBtn")) << i;
  EXPECT_EQ(dm->NumberOfClaimables, 0);
  const int xp = game::XpManager::GetXp();
  ASSERT_TRUE(Press("OpenBtn"));  // the screen's: the chest opens on the panel at once
  EXPECT_GT(game::XpManager::GetXp(), xp);
  ASSERT_TRUE(Press("ClaimBtn"));  // the panel's
  EXPECT_EQ(rt::Prefs::GetInt("DailyTaskChestisClaimed", 0), 1);
  ASSERT_TRUE(Press("OKBtn"));
  EXPECT_FALSE(screens_.dailyTasks->activeSelf());
  EXPECT_FALSE(screens_.dailyTasksBtn->GetComponent<game::DailyTasksBtn>()->Mark->activeSelf());
}

TEST_F(Screens, TheLevelUpChestFromTheExperienceBar) {
  game::XpManager::AddXp(75);
  screens_.xp->SetActive(false);
  screens_.xp->SetActive(true);
  ASSERT_TRUE(Press("Reward"));
  EXPECT_EQ(TextOf(screens_.xp, "LvlText"), "Lvl 2");
  ASSERT_TRUE(Press("OpenBtn"));
  EXPECT_EQ(game::XpManager::GetXp(), 25 + 2);
  ASSERT_TRUE(Press("ClaimBtn"));
  EXPECT_FALSE(Press("ClaimBtn"));
}

}  // namespace
