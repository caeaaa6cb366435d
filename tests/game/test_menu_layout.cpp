// The menu's screens as the client lays them out at the 1920x1080 reference:
// in every state each shown button is what a tap on its centre reaches, no
// two reachable buttons overlap, nothing leaves the screen and no two texts
// of a screen run into each other.
#include <algorithm>

#include "MenuFixture.h"
#include "profile/PlayerDataScript.h"
#include "ui/Screen.h"
#include "ui/UiQuery.h"
#include "ui/Widgets.h"

namespace {

constexpr rt::Vec2 kScreen = rt::Screen::kReferenceSize;

float OverlapArea(const rt::Rect& a, const rt::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Related(const rt::SceneObject* a, const rt::SceneObject* b) {
  return a->transform().IsChildOf(b->transform()) || b->transform().IsChildOf(a->transform());
}

// Checks the screen as it is now; `texts` also compares the texts (screens
// with a box open show the texts under the box too, which it covers).
void CheckLayout(const std::string& state, bool texts) {
  std::vector<rt::ui::DrawItem> items;
  rt::ui::CollectDrawList(kScreen, items);
  std::vector<const rt::ui::DrawItem*> reachable, words;
  for (const auto& it : items) {
    const rt::Rect& r = it.rect;
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= kScreen.x + 0.5f && r.y + r.height <= kScreen.y + 0.5f)
        << state << ": " << it.object->name << " leaves the screen";
    if (auto* t = it.object->GetComponent<rt::Text>(); t && !t->text.empty()) words.push_back(&it);
    auto* b = it.object->GetComponent<rt::Button>();
    if (!b || !b->IsInteractable()) continue;
    rt::Button* hit = rt::ui::HitTest(r.center(), kScreen);
    if (hit == b) reachable.push_back(&it);
  }
  EXPECT_FALSE(reachable.empty()) << state;
  for (size_t i = 0; i < reachable.size(); ++i)
    for (size_t j = i + 1; j < reachable.size(); ++j) {
      const auto* a = reachable[i];
      const auto* b = reachable[j];
      if (Related(a->object, b->object)) continue;
      EXPECT_EQ(OverlapArea(a->rect, b->rect), 0) << state << ": " << a->object->name << " and " << b->object->name;
    }
  if (!texts) return;
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j) {
      const auto* a = words[i];
      const auto* b = words[j];
      if (Related(a->object, b->object)) continue;
      EXPECT_EQ(OverlapArea(a->rect, b->rect), 0) << state << ": texts " << a->object->name << " and "
                                                   << b->object->name;
    }
}

// Every shown, interactable button of the scene must be reachable.
void CheckAllReachable(const std::string& state, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    rt::Button* b = MenuTest::ButtonOf(n);
    ASSERT_TRUE(b) << n;
    ASSERT_TRUE(b->IsInteractable()) << state << ": " << n;
    const rt::Rect r = rt::ui::Rt(&b->gameObject())->ScreenRect(kScreen);
    EXPECT_EQ(rt::ui::HitTest(r.center(), kScreen), b) << state << ": " << n << " is covered";
  }
}

TEST_F(MenuTest, TheMainMenuAndItsBoxesLieClear) {
  OpenMenu();
  CheckLayout("main menu", true);
  CheckAllReachable("main menu", {"PlayButton", "RateUSLink", "MoreGamesLink", "ZarkoAdsBtn", "SettingsButton",
                                  "ShowRewardedAd", "ChangeName", "AchievementsBtn", "DailyTasksBtn", "ShopBtn"});
  ASSERT_TRUE(Press("ChangeName"));
  CheckLayout("name box", false);
  CheckAllReachable("name box", {"SaveName", "SelectAvatar0", "SelectAvatar7"});
  const rt::Rect play = rt::ui::Rt(&MenuTest::ButtonOf("PlayButton")->gameObject())->ScreenRect(kScreen);
  EXPECT_EQ(rt::ui::HitTest(play.center(), kScreen), nullptr) << "the box covers the play button";
  ASSERT_TRUE(Press("SaveName"));
  ASSERT_TRUE(Press("SettingsButton"));
  CheckLayout("settings", false);
  CheckAllReachable("settings", {"CloseSettings"});
}

TEST_F(MenuTest, TheLionScreenLiesClearForEveryKindOfLion) {
  OpenMenu();
  ASSERT_TRUE(Press("PlayButton"));
  // One lion with an upgrade ready, then every roster lion as it comes.
  rt::Prefs::SetInt(game::PlayerDataScript::Get().Players[0].CardQuantityKey(), 10);
  game::PlayerStatsDisplay::Instance->UpdatePlayer(0);
  CheckLayout("lion 0 upgradable", true);
  CheckAllReachable("lion 0", {"SelectButton", "UpgBtn", "NextCharBtn", "BackButton", "nextButton"});
  const int n = game::PlayerDataScript::Get().getSkinTotal();
  for (int i = 1; i < n; ++i) {
    ASSERT_TRUE(Press("NextCharBtn"));
    CheckLayout("lion " + std::to_string(i), true);
  }
}

TEST_F(MenuTest, TheModeAndLevelScreensLieClear) {
  for (const int reached : {1, 20}) {
    SetUp();
    rt::Prefs::SetInt("lvlunlock", reached);
    OpenMenu();
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(Press("nextButton"));
    CheckLayout("modes at " + std::to_string(reached), true);
    CheckAllReachable("modes", {"CareerModeSel", "ModeSelBackButton", reached >= 5 ? "FreeModeButton" : "UnlockFreeMod"});
    ASSERT_TRUE(Press("CareerModeSel"));
    CheckLayout("levels at " + std::to_string(reached), true);
    Menu().SwitchPage(reached >= 7 ? -3 : 3);
    CheckLayout("other end of the levels at " + std::to_string(reached), true);
    ASSERT_TRUE(Press("LvlBtn" + std::to_string(reached >= 7 ? 1 : 20)));
    if (reached < 20) {
      CheckLayout("locked notice", false);
      CheckAllReachable("locked notice", {"CloseLockedNotice"});
    }
    TearDown();
  }
}

}  // namespace
