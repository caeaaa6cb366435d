#pragma once
// Drives a lion's animation straight from press-and-release buttons: each
// operation sets or clears one boolean of the object's animation controller.
#include "core/Component.h"

namespace game {

class LionController : public rt::Behaviour {
 public:
  void MoveForward();
  void MoveForwardToidal();
  void Backward();
  void BackwardToIdel();
  void Jump();
  void JumpExit();
  void RightMove();
  void RighExit();
  void LeftMove();
  void LeftExit();
  void Run();
  void RunExit();
  void ClawAttack();
  void ClawAttackExit();

  // Registers every operation above by its name for button bindings.
  void OnCreate() override;

 private:
  void Set(const char* param, bool value);
};

}  // namespace game
