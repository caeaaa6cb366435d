#include "menus/MainMenu.h"

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "menus/AudioManager.h"
#include "menus/LevelAds.h"
#include "menus/SceneLoadManager.h"
#include "prefs/Prefs.h"
#include "scene/SceneManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

int MainMenu::levelNumber = 1;
MainMenu* MainMenu::instance = nullptr;

void MainMenu::OnCreate() { instance = this; }

void MainMenu::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenu::OnBegin() {
  PlaySound("MainMenu");
  StopSound("GamePlay");
  levelReached = rt::Prefs::GetInt("lvlunlock", 1);
  rt::Prefs::SetInt("lvlunlock", levelReached);
  const int unlocked = rt::Prefs::GetInt("lvlunlock", 1);
  if (FreeModeButton) FreeModeButton->interactable = unlocked > 4;
  if (UnlockFreeMod) UnlockFreeMod->SetActive(unlocked < 5);
}

void MainMenu::ButtonClickSound() { PlaySound("ButtonClick"); }

void MainMenu::PlayButton() {
  if (loading_) return;
  LevelAds::CloseBanner();
  StartRoutine(CareerLoad(2));
}

void MainMenu::Select(int _levelNumber) {
  if (loading_) return;
  if (levelReached < _levelNumber) {
    if (isLocked) isLocked->SetActive(true);
    return;
  }
  LevelAds::CloseBanner();
  StartRoutine(CareerLoad(_levelNumber));
}

void MainMenu::FreeModeSelection() {
  if (loading_) return;
  LevelAds::CloseBanner();
  LevelAds::ShowInter();
  StartRoutine(FreeLoad());
}

rt::Routine MainMenu::CareerLoad(int n) {
  loading_ = true;
  rt::Prefs::SetInt("ModeToPlay", 0);
  levelNumber = n;
  auto op = rt::Engine::Get().scenes().LoadAsync(2);
  rt::Time::SetTimeScale(1);
  if (LoadingScreen) LoadingScreen->SetActive(true);
  while (!op->isDone) {
    ShowLoadProgress(op->progress, LoadingBarFillingImage.get(), LoadingScreenPercentText.get());
    co_await rt::NextFrame();
  }
}

rt::Routine MainMenu::FreeLoad() {
  loading_ = true;
  rt::Prefs::SetInt("ModeToPlay", 1);
  auto op = rt::Engine::Get().scenes().LoadAsync(2);
  rt::Time::SetTimeScale(1);
  if (LoadingScreen) LoadingScreen->SetActive(true);
  while (!op->isDone) {
    ShowLoadProgress(op->progress, nullptr, LoadingScreenPercentText.get());
    co_await rt::NextFrame();
  }
}

void MainMenu::Describe(rt::Json& out) const {
  out["levelNumber"] = levelNumber;
  out["levelReached"] = levelReached;
}

}  // namespace game
