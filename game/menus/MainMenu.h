#pragma once
// The main menu (scene 1). For now a simple screen: play career level 2 (the
// tutorial is level 1 and comes later) or free mode once it is open. It keeps
// the career level the gameplay scene builds.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class MainMenu : public rt::Behaviour {
 public:
  static int levelNumber;  // career level to play, from 1
  static MainMenu* instance;

  rt::Ref<rt::SceneObject> LoadingScreen;
  rt::Ref<rt::Button> FreeModeButton;
  rt::Ref<rt::SceneObject> UnlockFreeMod;
  rt::Ref<rt::SceneObject> isLocked;
  rt::Ref<rt::Image> LoadingBarFillingImage;
  rt::Ref<rt::Text> LoadingScreenPercentText;
  int levelReached = 1;

  // Career level 2, the first level after the tutorial.
  void PlayButton();
  // A career level, or the lock notice when it is not open yet.
  void Select(int _levelNumber);
  void FreeModeSelection();
  void ButtonClickSound();

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine CareerLoad(int n);
  rt::Routine FreeLoad();
  bool loading_ = false;
};

}  // namespace game
