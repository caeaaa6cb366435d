// The main menu's panels: the main menu with its links, the mode selection
// with free mode behind its lock, and the career pages of level buttons.
#include "menus/MainMenuBuilder.h"

#include <string>

#include "ads/AdObjects.h"
#include "content/Content.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "menus/MainMenu.h"
#include "menus/MenuBackdrop.h"
#include "menus/MenuContent.h"
#include "menus/MenuWidgets.h"
#include "menus/PlayerStatsDisplay.h"
#include "session/LevelData.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Widgets.h"

namespace game {

namespace {

namespace ui = rt::ui;
using menu::Caption;
using menu::Icon;

constexpr rt::Vec2 kC = ui::Anchor::Center;

// A button bound to one of the menu's operations.
rt::Button* MenuOp(const char* name, rt::SceneObject* parent, rt::Vec2 pos, rt::Vec2 size, std::string sprite,
                   std::string label, MainMenu* menuPtr, void (MainMenu::*op)(), float fontSize = 40) {
  // The click handler keeps a Ref to the menu and tests it on each press, so a button that
  // outlives the menu does nothing. The operation is a member pointer, which ties the button to a
  // method the compiler checks rather than to a name.
  rt::Ref<MainMenu> m = menuPtr;
  return menu::Button(name, parent, kC, pos, size, std::move(sprite), std::move(label), [m, op] {
    if (m) (m.get()->*op)();
  }, fontSize);
}

// A full-screen panel of the chain; a shade over the scenery when asked.
rt::SceneObject* ChainPanel(const char* name, rt::SceneObject* canvas, float shade) {
  // A shade of 0 adds no backdrop. The lion panel uses that, so the 3D stand behind it is not
  // darkened, while the mode and level panels dim the scenery with 0.45.
  rt::SceneObject* p = ui::MakePanel(name, canvas);
  // The shade covers the whole screen; the panel's parts keep to the safe area.
  if (shade > 0) ui::MakeBackdrop(p, "", {0.05f, 0.03f, 0.01f, shade});
  return p;
}

// The title a career level's file gives it; the tutorial is level 1.
std::string LevelTitle(int level, const MenuContent& c) {
  // Level 1 takes its title from the menu texts and reads no level file. For the others a file
  // that throws is logged as a warning, and a missing or non-string title is passed over silently;
  // both end in an empty string, so the level button is still built, just without a title.
  if (level == 1) return c.Text("Tutorial");
  try {
    const auto& j = rt::Content::Load(CareerLevelFile(level));
    if (j.is_object() && j.contains("title") && j["title"].is_string()) return j["title"].get<std::string>();
  } catch (const std::exception& e) {
    rt::Log::Warn(e.what());
  }
  return {};
}

void BuildMainPanel(MainMenu& m, rt::SceneObject* p, const MenuContent& c) {
  rt::Text* title = Caption("MenuTitle", p, kC, {0, 250}, {900, 170}, c.Text("Title"), 150, menu::kGold);
  title->bold = true;
  Caption("MenuSubtitle", p, kC, {0, 130}, {900, 60}, c.Text("Subtitle"), 44);
  MenuOp("PlayButton", p, {0, -30}, {560, 170}, "ButtonWide", c.Text("Play"), &m, &MainMenu::PlayButton, 72);

  // The foot of the screen: a free video, the store links and the settings.
  rt::Button* coins = MakeRewardedVideoButton("ShowRewardedAd", p, kC, {-620, -440}, {300, 100}, 0, "");
  Icon("ShowRewardedAdIcon", &coins->gameObject(), kC, {-100, 0}, {56, 56}, "Video");
  Caption("ShowRewardedAdLabel", &coins->gameObject(), kC, {30, 0}, {200, 80}, c.Text("FreeCoins"), 32)->bold = true;
  MenuOp("RateUSLink", p, {-250, -440}, {320, 100}, "ButtonWide", c.Text("RateUs"), &m, &MainMenu::RateUSLink, 34);
  MenuOp("MoreGamesLink", p, {100, -440}, {320, 100}, "ButtonWide", c.Text("MoreGames"), &m,
         &MainMenu::MoreGamesLink, 34);
  rt::Button* promo = MenuOp("ZarkoAdsBtn", p, {780, -360}, {300, 260}, "Panel", "", &m, &MainMenu::ZarkoAdsBtn);
  promo->gameObject().GetComponent<rt::Image>()->color = menu::kTile;
  Caption("PromotedGameTag", &promo->gameObject(), kC, {0, 90}, {280, 50}, c.Text("PromotedGameTag"), 30, menu::kGold);
  Icon("PromotedGameIcon", &promo->gameObject(), kC, {0, 0}, {120, 120}, "Fly");
  Caption("PromotedGameName", &promo->gameObject(), kC, {0, -90}, {280, 50}, c.Text("PromotedGame"), 30);
}

// Builds two cards side by side, at x -380 and 380, and stores the free-mode button, its lock and
// the hint in the menu. MainMenu::OnBegin sets the state of the button and the lock from the saved
// progress, so these fields must be filled before it runs.
void BuildModePanel(MainMenu& m, rt::SceneObject* p, const MenuContent& c) {
  Caption("ModeScreenTitle", p, kC, {0, 460}, {580, 90}, c.Text("ModeScreenTitle"), 56, menu::kGold)->bold = true;

  rt::Button* career = MenuOp("CareerModeSel", p, {-380, 0}, {600, 540}, "Panel", "", &m, &MainMenu::CareerModeSel);
  rt::SceneObject* co = &career->gameObject();
  co->GetComponent<rt::Image>()->color = menu::kTile;
  Icon("CareerIcon", co, kC, {0, 120}, {200, 200}, "LionFace");
  Caption("CareerLabel", co, kC, {0, -20}, {540, 80}, c.Text("Career"), 64, menu::kGold)->bold = true;
  Caption("CareerInfo", co, kC, {0, -150}, {520, 130}, c.Text("CareerInfo"), 32);

  rt::Button* free =
      MenuOp("FreeModeButton", p, {380, 0}, {600, 540}, "Panel", "", &m, &MainMenu::FreeModeSelection);
  rt::SceneObject* fo = &free->gameObject();
  fo->GetComponent<rt::Image>()->color = menu::kTile;
  Icon("FreeModeIcon", fo, kC, {0, 120}, {200, 200}, "Hunt");
  Caption("FreeModeLabel", fo, kC, {0, -20}, {540, 80}, c.Text("FreeMode"), 64, menu::kGold)->bold = true;
  Caption("FreeModeInfo", fo, kC, {0, -150}, {520, 130}, c.Text("FreeModeInfo"), 32);
  m.FreeModeButton = free;

  // The lock lies over the whole card and answers a tap with the hint.
  rt::Ref<MainMenu> mr = &m;
  // The lock is a button in its own right and a child of the free-mode card, added after the
  // card's icon and captions so that it covers them. Once OnBegin hides it, taps reach
  // FreeModeButton underneath and start FreeModeSelection.
  rt::Button* lock = menu::Button("UnlockFreeMod", fo, kC, {}, {600, 540}, "Panel", "", [mr] {
    if (mr) mr->UnlockFreeM();
  });
  ui::Rt(&lock->gameObject())->Stretch();
  lock->gameObject().GetComponent<rt::Image>()->color = menu::kLockShade;
  Icon("UnlockFreeModLock", &lock->gameObject(), kC, {225, 200}, {100, 100}, "Lock");
  m.UnlockFreeMod = &lock->gameObject();

  rt::Image* hint = menu::Card("UnlockFreeMImage", p, kC, {380, -330}, {720, 90});
  Caption("UnlockFreeMText", &hint->gameObject(), kC, {}, {700, 80}, c.Text("FreeModeHint"), 32, menu::kGold);
  m.UnlockFreeMImage = &hint->gameObject();
  // The hint starts hidden; MainMenu::UnlockFreeMCo shows it for a few seconds at a time.
  m.UnlockFreeMImage->SetActive(false);

  MenuOp("ModeSelBackButton", p, {-820, -450}, {240, 100}, "ButtonWide", c.Text("Back"), &m,
         &MainMenu::ModeSelBackButton);
}

// Appends one entry each to LvlBtns and LockedImg, so calls must come in rising level order from
// 1. OnBegin relies on that: it takes overlay i as the lock of level i + 1, and a skipped or
// swapped level would put the locks on the wrong buttons.
void BuildLevelButton(MainMenu& m, rt::SceneObject* page, int level, rt::Vec2 pos, const MenuContent& c) {
  rt::Ref<MainMenu> mr = &m;
  const std::string n = std::to_string(level);
  // The level is captured by value, so each button keeps its own number after the building loop
  // has moved on.
  rt::Button* b = menu::Button("LvlBtn" + n, page, kC, pos, {380, 300}, "Panel", "", [mr, level] {
    if (mr) mr->Select(level);
  });
  b->gameObject().GetComponent<rt::Image>()->color = menu::kTile;
  Caption("LvlNumber" + n, &b->gameObject(), kC, {0, 40}, {240, 140}, n, 110, menu::kGold)->bold = true;
  Caption("LvlTitle" + n, &b->gameObject(), kC, {0, -90}, {350, 70}, LevelTitle(level, c), 30);
  // The lock lets the tap through: a locked level answers with the notice.
  rt::Image* lock = ui::MakeImage("LockedImg" + n, &b->gameObject(), kC, {}, {380, 300}, "Panel", menu::kLockShade);
  ui::Rt(&lock->gameObject())->Stretch();
  lock->raycastTarget = false;
  Icon("LockIcon" + n, &lock->gameObject(), kC, {-152, 110}, {60, 60}, "Lock");
  m.LvlBtns.push_back(b);
  m.LockedImg.push_back(&lock->gameObject());
}

void BuildLevelPanel(MainMenu& m, rt::SceneObject* p, const MenuContent& c) {
  Caption("LevelScreenTitle", p, kC, {0, 460}, {580, 90}, c.Text("LevelScreenTitle"), 56, menu::kGold)->bold = true;
  const int perPage = c.LevelsPerPage;
  // More than three levels are split over two rows, with the odd one in the upper row: 6 gives 3
  // columns and 2 rows, 5 gives 3 columns with 3 and 2 buttons. Up to three stay in a single row.
  // The page size must be at least 1, as columns is a divisor below.
  const int columns = perPage > 3 ? (perPage + 1) / 2 : perPage;
  const int rows = (perPage + columns - 1) / columns;
  const float cellX = 440, cellY = 340;
  for (int page = 0; page < c.PageCount(); ++page) {
    rt::SceneObject* pg = ui::MakeWidget("Page" + std::to_string(page + 1), p, kC, {0, -20}, {1320, 700});
    for (int slot = 0; slot < perPage; ++slot) {
      // Levels count from 1 across pages: with six a page, page 1 and slot 2 give 1 * 6 + 2 + 1 =
      // 9. The check below ends the last page early, so 10 levels leave four buttons on the second
      // page.
      const int level = page * perPage + slot + 1;
      if (level > c.LevelCount) break;
      const int col = slot % columns, row = slot / columns;
      // Centres the grid on the page. With 3 columns x becomes -440, 0 and 440; with 2 rows y
      // becomes 170 and -170, the first row on top because y grows upwards.
      const rt::Vec2 pos{(static_cast<float>(col) - (columns - 1) / 2.0f) * cellX,
                         ((rows - 1) / 2.0f - static_cast<float>(row)) * cellY};
      BuildLevelButton(m, pg, level, pos, c);
    }
    // The first page is the one left active, to match CrntPage starting at 0. SwitchPage hides
    // just the current page, so a second active page would stay visible underneath.
    pg->SetActive(page == 0);
    m.Pages.push_back(pg);
  }
  rt::Ref<MainMenu> mr = &m;
  // The arrows pass a step, not a page number; SwitchPage clamps it and hides the arrow that has
  // nowhere left to go.
  m.PrevPage = &menu::Arrow("PrevPage", p, {-840, -20}, true, [mr] {
    if (mr) mr->SwitchPage(-1);
  })->gameObject();
  m.NextPage = &menu::Arrow("NextPage", p, {840, -20}, false, [mr] {
    if (mr) mr->SwitchPage(1);
  })->gameObject();
  // Back to the modes: the panels swap as the chain's other back buttons do.
  rt::Ref<rt::SceneObject> levels = p;
  // The panel is copied out of the menu here, so BuildMenuPanels must set ModeSelectionPanel
  // before it calls this function. Otherwise the back button would hide the levels and show
  // nothing in their place.
  rt::Ref<rt::SceneObject> modes = m.ModeSelectionPanel;
  menu::Button("LevelBackButton", p, kC, {-820, -450}, {240, 100}, "ButtonWide", c.Text("Back"), [levels, modes] {
    if (levels) levels->SetActive(false);
    if (modes) modes->SetActive(true);
  });
}

}  // namespace

// Works in a fixed order: the canvas and menu first, then the four empty panels, then the menu's
// panel fields, and then the contents, whose builders use those fields. The returned MenuUi
// carries the canvas, menu and main panel that the notice, profile and loading builders need, so
// this has to run before them.
MenuUi BuildMenuPanels(const MenuContent& c, const MenuBackdrop& backdrop) {
  MenuUi out;
  out.canvas = ui::MakeScreenCanvas("MainMenuUI", 0);
  auto* m = out.canvas->AddComponent<MainMenu>();
  out.menu = m;
  m->RateUsUrl = c.RateUsUrl;
  m->MoreGamesUrl = c.MoreGamesUrl;
  m->PromotedGameUrl = c.PromotedGameUrl;
  // Must be the same page size BuildLevelPanel lays out with, because OnBegin divides by it to
  // open the page of the highest unlocked level.
  m->LevelsPerPage = c.LevelsPerPage;

  rt::SceneObject* main = ChainPanel("MainMenuPanel", out.canvas, 0.15f);
  rt::SceneObject* lions = ChainPanel("PlayerSelectionPanel", out.canvas, 0);
  rt::SceneObject* modes = ChainPanel("ModeSelectionPanel", out.canvas, 0.45f);
  rt::SceneObject* levels = ChainPanel("LevelSelectionPanel", out.canvas, 0.45f);
  m->MainMenuPanel = main;
  m->PlayerSelectionPanel = lions;
  m->ModeSelectionPanel = modes;
  m->LevelSelectionPanel = levels;
  out.mainPanel = main;

  BuildMainPanel(*m, main, c);
  out.lionScreen = BuildLionScreen(lions, c, backdrop, m);
  BuildModePanel(*m, modes, c);
  BuildLevelPanel(*m, levels, c);
  lions->SetActive(false);
  modes->SetActive(false);
  levels->SetActive(false);
  return out;
}

}  // namespace game
