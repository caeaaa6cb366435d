/*
 * Moves between scenes with background loads and shows their progress. One SceneLoadManager
 * outlives scene changes and remembers the scene last asked for, which Loading reads when it is
 * created; SplashLoading goes to scene 1. Both wait a second, start the load and then redraw the
 * bar once a frame until it is done.
 */
#include "menus/SceneLoadManager.h"

#include <cmath>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "math/MathUtil.h"
#include "scene/SceneManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

SceneLoadManager* SceneLoadManager::Instance = nullptr;

void SceneLoadManager::OnCreate() {
  if (Instance && Instance != this) {
    rt::Destroy(this);  // the first one keeps its SceneToLoad
    return;
  }
  Instance = this;
  rt::DontDestroyOnLoad(&gameObject());
}

// A duplicate destroyed by OnCreate also ends here and must not clear the surviving manager's
// pointer.
void SceneLoadManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SceneLoadManager::LoadSecne(int SceneNum) {
  SceneToLoad = SceneNum;
  rt::Engine::Get().scenes().LoadAsync(SceneNum);
}

void SceneLoadManager::Describe(rt::Json& out) const { out["SceneToLoad"] = SceneToLoad; }

void LoadScene(int SceneNum) {
  if (SceneLoadManager::Instance)
    SceneLoadManager::Instance->LoadSecne(SceneNum);
  else
    rt::Engine::Get().scenes().LoadAsync(SceneNum);
}

void ShowLoadProgress(float progress, rt::Image* bar, rt::Text* text) {
  // The bar is full at 0.9: a progress of 0.45 gives 0.5 and "50%", and anything from 0.9 up stays
  // at "100%".
  const float p = rt::Clamp01(progress / 0.9f);
  if (bar) bar->fillAmount = p;
  if (text) text->text = std::to_string(static_cast<int>(std::trunc(p * 100.0f))) + "%";
}

void Loading::OnCreate() {
  // This calls the class's own LoadScene, which shows progress, not the free function of that
  // name.
  LoadScene(SceneLoadManager::Instance ? SceneLoadManager::Instance->SceneToLoad : 1);
}

void Loading::LoadScene(int Num) { StartRoutine(LoadCo(Num)); }

rt::Routine Loading::LoadCo(int Num) {
  co_await rt::Wait(1.0f);
  auto op = rt::Engine::Get().scenes().LoadAsync(Num);
  while (!op->isDone) {
    ShowLoadProgress(op->progress, sliderBar.get(), loadingText.get());
    // Hands control back to the engine each pass; without it the loop would hold up the frame.
    co_await rt::NextFrame();
  }
}

void SplashLoading::OnBegin() { StartRoutine(SplashCo()); }

rt::Routine SplashLoading::SplashCo() {
  co_await rt::Wait(1.0f);
  auto op = rt::Engine::Get().scenes().LoadAsync(1);
  rt::Time::SetTimeScale(1);
  while (!op->isDone) {
    ShowLoadProgress(op->progress, LoadingBarFillingImage.get(), LoadingScreenPercentText.get());
    co_await rt::NextFrame();
  }
}

}  // namespace game
