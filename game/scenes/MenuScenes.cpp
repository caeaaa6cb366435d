// The splash (index 0) and the main menu (index 1).
#include "ads/AdObjects.h"
#include "core/SceneObject.h"
#include "menus/MainMenuBuilder.h"
#include "menus/MenuBackdrop.h"
#include "menus/MenuContent.h"
#include "menus/PlayerStatsDisplay.h"
#include "menus/SceneLoadManager.h"
#include "menus/SoundContent.h"
#include "profile/CurrencyUi.h"
#include "profile/MetaManagers.h"
#include "profile/XpDisplay.h"
#include "rewards/AchievementDisplay.h"
#include "rewards/AchievementNews.h"
#include "rewards/ChestReward.h"
#include "rewards/DailyTaskDisplay.h"
#include "rewards/TaskNews.h"
#include "scenes/SessionScenes.h"
#include "shop/ShopScreen.h"
#include "ui/Widgets.h"
#include "wildlife/Creatures.h"
#include "wildlife/DynamicEnvManager.h"

namespace game {
namespace {

namespace ui = rt::ui;

// Both scenes call this before anything else, so the managers are created ahead of the interface
// that is built after them.
void SurvivingManagers() {
  BuildMetaManagers();
  BuildAudioManager();
  rt::SceneObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();
}

}  // namespace

void BuildSplashScene() {
  SurvivingManagers();
  BuildAdObjects();
  rt::SceneObject* canvas = ui::MakeScreenCanvas("SplashUI", 0);
  auto* bg = canvas->AddComponent<rt::Image>();
  bg->sprite = "SplashBackground";
  bg->color = {0.93f, 0.72f, 0.38f, 1};
  ui::MakeText("Title", canvas, ui::Anchor::Center, {0, 140}, {1400, 200}, "SAVANNA", 150);
  ui::MakeText("Subtitle", canvas, ui::Anchor::Center, {0, 20}, {1400, 80}, "King of the grasslands", 48);
  ui::MakeImage("LoadingBarBackground", canvas, ui::Anchor::BottomCenter, {0, 160}, {900, 40}, "BarBackground");
  auto* split = canvas->AddComponent<SplashLoading>();
  // The filling shares the background's anchor and position but is 8 units smaller each way, 892
  // by 32 inside 900 by 40, so a rim of the background stays visible.
  rt::Image* bar = ui::MakeFillImage("LoadingBarFillingImage", canvas, ui::Anchor::BottomCenter, {0, 160}, {892, 32},
                                     "BarFill", rt::Image::FillMethod::Horizontal, {0.95f, 0.75f, 0.15f, 1});
  // An empty bar agrees with the "0%" the text starts with; SplashLoading is handed both.
  bar->fillAmount = 0;
  split->LoadingBarFillingImage = bar;
  split->LoadingScreenPercentText =
      ui::MakeText("LoadingScreenPercentText", canvas, ui::Anchor::BottomCenter, {0, 100}, {300, 60}, "0%", 40);
}

// The order matters here: the backdrop comes first because the rabbits and the panels take their
// references from it, the panels next because they supply the canvas and main panel that the rest
// hangs from, and the loading screen last.
void BuildMainMenuScene() {
  SurvivingManagers();
  BuildAdObjects();
  const MenuContent& content = MenuContent::Get();
  const MenuBackdrop backdrop = BuildMenuBackdrop();
  // Rabbits hop about the menu's plain, around its reference point.
  BuildObjectPooler();
  BuildDynamicEnvManager()->GetComponent<DynamicEnvManager>()->Player = backdrop.RabbitReference;
  MenuUi menu = BuildMenuPanels(content, backdrop);
  rt::Transform* canvas = &menu.canvas->transform();

  // The player's level and the balances across the top, over every panel.
  ui::Rt(BuildXpDisplay(canvas))->anchoredPosition = {40, -20};
  rt::SceneObject* balances = BuildCurrencyUi(canvas);
  // The anchor is set before the position because the offset counts from it: -40 and -30 then mean
  // 40 in from the right edge and 30 down from the top.
  ui::Rt(balances)->SetAnchor(ui::Anchor::TopRight);
  ui::Rt(balances)->anchoredPosition = {-40, -30};

  // The achievements and daily tasks: buttons on the main menu panel, their
  // screens over everything else.
  rt::Transform* main = &menu.mainPanel->transform();
  // The screen and its button refer to each other. The button's builder needs the finished screen,
  // so the screen is made first and receives its AchBtn afterwards. The component lookups are used
  // unchecked, so both builders must return objects that carry those components.
  rt::SceneObject* achievements = BuildAchievementDisplay(canvas, nullptr, false);
  rt::SceneObject* achBtn = BuildAchievementsBtn(main, achievements);
  achievements->GetComponent<AchievementDisplay>()->AchBtn = achBtn->GetComponent<AchievementsBtn>();
  // The same two-step link as for the achievements, through DTB.
  rt::SceneObject* tasks = BuildDailyTaskDisplay(canvas, nullptr, false);
  rt::SceneObject* tasksBtn = BuildDailyTasksBtn(main, tasks);
  tasks->GetComponent<DailyTaskDisplay>()->DTB = tasksBtn->GetComponent<DailyTasksBtn>();

  BuildProfileArea(menu, content);
  BuildMenuNotices(menu, content);
  BuildChestReward(canvas);
  // The shop on the main menu panel; its not-enough-coins box serves the
  // lion screen too.
  ShopScreens shop = BuildShopScreen(canvas);
  // The shop builder puts the button under the canvas; as a child of the main panel it shows and
  // hides with that panel.
  if (shop.shopBtn) shop.shopBtn->transform().SetParent(main, false);
  // The lion screen exists before the shop does, so the shared box can only be linked now.
  if (menu.lionScreen) menu.lionScreen->NotEnoughCoins = shop.notEnoughCoins;
  BuildAchievementNews(canvas, false);
  BuildTaskNews(canvas, false);
  BuildRewardedAdObjects(nullptr);
  BuildLoadingScreen(menu, content);
}

}  // namespace game
