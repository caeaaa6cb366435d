#pragma once
// Career level 1: a guided walk through the controls. Each step shows its own
// hint or highlight and unlocks just the button it teaches; reaching home ends
// the level on the tutorial's own panel and opens level 2.
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class GameTutorial : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> TutorialSpawnPoint;
  rt::Ref<rt::SceneObject> ObjectivePanel;
  rt::Ref<rt::Text> ObjectiveText;
  std::string ObjectiveTextString;
  rt::Ref<rt::SceneObject> Joystick;
  rt::Ref<rt::SceneObject> JoystickIntroImage;
  rt::Ref<rt::SceneObject> JoyStickHandImage;
  rt::Ref<rt::SceneObject> TutorialAttckButtons;
  rt::Ref<rt::SceneObject> AttackButtonIntroImage;
  rt::Ref<rt::SceneObject> ClawAttackButton, JumpButton, FlyButton, FireButton;
  rt::Ref<rt::SceneObject> ClawButonCircleImage, JumpButtonCircleImage, FireButtonCircle, FlyButtonCircle;
  rt::Ref<rt::SceneObject> EatButton, DrinkButton;
  rt::Ref<rt::SceneObject> Trigger1st, Trigger2nd, Trigger3rd;  // only the first is used
  rt::Ref<rt::SceneObject> FlyTrigger1, FlyTrigger2, FlyTrigger3;  // only the first is used
  rt::Ref<rt::SceneObject> GoToCheckPoint;
  rt::Ref<rt::SceneObject> Goat;
  rt::Ref<rt::SceneObject> HomeTrigger;
  static GameTutorial* Instance;
  rt::Ref<rt::SceneObject> TutorialCompletePanel;
  int Pressed = 0;
  int ObjectiveIndex = 0;
  bool Flyied = false;

  void ObjectivePanelOkButton();
  void JoystickIntroOkButton();
  void AttakIntroImageOkButton();
  void OnClawAttackButtonPress();
  void FireButtonActive();
  void OnGoatDeth();
  void EatButtonFun();
  void JumpButtonActive();
  void OnJumpButtonPress();
  void ONFlyButtonClick();
  void CheckPoint();
  void TaskUpdate();
  void ONTutorialCompleteTrigger();

  rt::Routine EaatingCo();
  rt::Routine FlyButtonCo();
  rt::Routine TutorialFinish();

  void OnCreate() override;
  void OnEnable() override;
  void OnBegin() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  int checkPointListener_ = 0;
  int finishListener_ = 0;
};

}  // namespace game
