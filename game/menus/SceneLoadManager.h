#pragma once
// Scene loading: the manager that survives scene changes and loads the scene
// a level asks for, the loading screen, and the splash that moves on to the
// menu. Scenes: 0 splash, 1 main menu, 2 gameplay.
#include <memory>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class Image;
class Text;
struct LoadOperation;
}  // namespace rt

namespace game {

class SceneLoadManager : public rt::Behaviour {
 public:
  int SceneToLoad = 1;
  static SceneLoadManager* Instance;

  // Records SceneNum and loads it in the background, with no display.
  void LoadSecne(int SceneNum);
  int getSceneNum() const { return SceneToLoad; }

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

// Through the surviving manager when there is one, else straight away.
void LoadScene(int SceneNum);

// The progress display of every loading screen: p = progress / 0.9 within
// 0..1; the bar's fill is p (when given), the text the whole percent and "%".
void ShowLoadProgress(float progress, rt::Image* bar, rt::Text* text);

class Loading : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> sliderBar;
  rt::Ref<rt::Text> loadingText;  // may be absent

  void LoadScene(int Num);

  void OnCreate() override;

 private:
  rt::Routine LoadCo(int Num);
};

class SplashLoading : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> LoadingBarFillingImage;
  rt::Ref<rt::Text> LoadingScreenPercentText;

  void OnBegin() override;

 private:
  rt::Routine SplashCo();
};

}  // namespace game
