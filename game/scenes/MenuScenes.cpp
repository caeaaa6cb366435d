// The splash (index 0) and the main menu (index 1).
#include "ads/AdObjects.h"
#include "core/SceneObject.h"
#include "menus/MainMenu.h"
#include "menus/SceneLoadManager.h"
#include "menus/SoundContent.h"
#include "profile/MetaManagers.h"
#include "scenes/SessionScenes.h"
#include "ui/Widgets.h"

namespace game {
namespace {

namespace ui = rt::ui;

void SurvivingManagers() {
  BuildMetaManagers();
  BuildAudioManager();
  rt::SceneObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();
}

}  // namespace

void BuildSplashScene() {
  SurvivingManagers();
  BuildAdObjects();
  rt::SceneObject* canvas = ui::MakeCanvas("SplashUI", 0);
  auto* bg = canvas->AddComponent<rt::Image>();
  bg->sprite = "SplashBackground";
  bg->color = {0.93f, 0.72f, 0.38f, 1};
  ui::MakeText("Title", canvas, ui::Anchor::Center, {0, 140}, {1400, 200}, "SAVANNA", 150);
  ui::MakeText("Subtitle", canvas, ui::Anchor::Center, {0, 20}, {1400, 80}, "King of the grasslands", 48);
  ui::MakeImage("LoadingBarBackground", canvas, ui::Anchor::BottomCenter, {0, 160}, {900, 40}, "BarBackground");
  auto* split = canvas->AddComponent<SplashLoading>();
  rt::Image* bar = ui::MakeFillImage("LoadingBarFillingImage", canvas, ui::Anchor::BottomCenter, {0, 160}, {892, 32},
                                     "BarFill", rt::Image::FillMethod::Horizontal, {0.95f, 0.75f, 0.15f, 1});
  bar->fillAmount = 0;
  split->LoadingBarFillingImage = bar;
  split->LoadingScreenPercentText =
      ui::MakeText("LoadingScreenPercentText", canvas, ui::Anchor::BottomCenter, {0, 100}, {300, 60}, "0%", 40);
}

void BuildMainMenuScene() {
  SurvivingManagers();
  rt::SceneObject* canvas = ui::MakeCanvas("MainMenuUI", 0);
  auto* bg = canvas->AddComponent<rt::Image>();
  bg->sprite = "MenuBackground";
  bg->color = {0.85f, 0.62f, 0.3f, 1};
  auto* menu = canvas->AddComponent<MainMenu>();
  ui::MakeText("Title", canvas, ui::Anchor::TopCenter, {0, -170}, {1400, 180}, "SAVANNA", 130);

  rt::Button* play = ui::MakeButton("PlayButton", canvas, ui::Anchor::Center, {0, 60}, {520, 150}, "ButtonWide", "PLAY");
  rt::Ref<MainMenu> ref = menu;
  play->onClick.AddListener([ref] {
    if (!ref) return;
    ref->ButtonClickSound();
    ref->PlayButton();
  });
  rt::Button* free =
      ui::MakeButton("FreeModeButton", canvas, ui::Anchor::Center, {0, -130}, {520, 150}, "ButtonWide", "FREE MODE");
  free->onClick.AddListener([ref] {
    if (!ref) return;
    ref->ButtonClickSound();
    ref->FreeModeSelection();
  });
  menu->FreeModeButton = free;
  rt::Image* lock = ui::MakeImage("UnlockFreeMod", &free->gameObject(), ui::Anchor::MiddleRight, {-50, 0}, {70, 70}, "Lock");
  menu->UnlockFreeMod = &lock->gameObject();
  rt::Text* locked = ui::MakeText("isLocked", canvas, ui::Anchor::Center, {0, -280}, {900, 70},
                                  "Finish the earlier levels first", 40);
  locked->gameObject().SetActive(false);
  menu->isLocked = &locked->gameObject();

  rt::SceneObject* loading = ui::MakePanel("LoadingScreen", canvas);
  loading->AddComponent<rt::Image>()->color = {0, 0, 0, 0.85f};
  ui::MakeText("LoadingTitle", loading, ui::Anchor::Center, {0, 80}, {900, 100}, "Loading...", 70);
  rt::Image* bar = ui::MakeFillImage("LoadingBarFillingImage", loading, ui::Anchor::Center, {0, -40}, {900, 36},
                                     "BarFill", rt::Image::FillMethod::Horizontal, {0.95f, 0.75f, 0.15f, 1});
  bar->fillAmount = 0;
  menu->LoadingBarFillingImage = bar;
  menu->LoadingScreenPercentText =
      ui::MakeText("LoadingScreenPercentText", loading, ui::Anchor::Center, {0, -110}, {300, 60}, "0%", 40);
  loading->SetActive(false);
  menu->LoadingScreen = loading;
}

}  // namespace game
