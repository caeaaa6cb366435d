#pragma once
// Small interface helpers: an object that hides itself 3 s after it is shown,
// a group of menu animals shown while enabled, a frame-rate label, and a
// field-less marker component.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class AutoInActivate : public rt::Behaviour {
 public:
  void OnEnable() override;

 private:
  rt::Routine HideLater();
};

class OnEnableCheck : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> AllMenuAnimals;
  void OnEnable() override;
  void OnDisable() override;
};

class FPSCount : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> FPS;
  int avgFrameRate = 0;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void Describe(rt::Json& out) const override;
};

class Mark : public rt::Behaviour {};

}  // namespace game
