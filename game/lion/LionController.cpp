/*
 * Passes button operations on to the lion's animator. The class keeps no state of its own:
 * whatever a press method sets in the animator stays set until a method that clears it is called.
 * Buttons reach the methods by the names that OnCreate registers, so it has to run first.
 */
#include "lion/LionController.h"

#include "anim/Animator.h"
#include "core/SceneObject.h"

namespace game {

// Does nothing when the object has no animator. The parameter names are plain strings, so their
// spelling, such as "BackWard", has to match the animation controller.
void LionController::Set(const char* param, bool value) {
  // Looked up on every call: the controller may be swapped by content.
  if (auto* a = gameObject().GetComponent<rt::Animator>()) a->SetBool(param, value);
}

void LionController::MoveForward() { Set("Forward", true); }
void LionController::MoveForwardToidal() { Set("Forward", false); }
void LionController::Backward() {
  // Forward is cleared first so that the two directions are not both set after this call.
  Set("Forward", false);
  Set("BackWard", true);
}
void LionController::BackwardToIdel() { Set("BackWard", false); }
void LionController::Jump() { Set("Jump", true); }
void LionController::JumpExit() { Set("Jump", false); }
void LionController::RightMove() { Set("Right", true); }
void LionController::RighExit() { Set("Right", false); }
void LionController::LeftMove() { Set("Left", true); }
void LionController::LeftExit() { Set("Left", false); }
void LionController::Run() { Set("Run", true); }
void LionController::RunExit() { Set("Run", false); }
void LionController::ClawAttack() { Set("ClawAttack", true); }
void LionController::ClawAttackExit() { Set("ClawAttack", false); }

// The strings are the keys that button bindings use. They repeat the method names letter for
// letter, "RighExit" included, so renaming one means changing its bindings too.
void LionController::OnCreate() {
  RegisterOperation("MoveForward", [this] { MoveForward(); });
  RegisterOperation("MoveForwardToidal", [this] { MoveForwardToidal(); });
  RegisterOperation("Backward", [this] { Backward(); });
  RegisterOperation("BackwardToIdel", [this] { BackwardToIdel(); });
  RegisterOperation("Jump", [this] { Jump(); });
  RegisterOperation("JumpExit", [this] { JumpExit(); });
  RegisterOperation("RightMove", [this] { RightMove(); });
  RegisterOperation("RighExit", [this] { RighExit(); });
  RegisterOperation("LeftMove", [this] { LeftMove(); });
  RegisterOperation("LeftExit", [this] { LeftExit(); });
  RegisterOperation("Run", [this] { Run(); });
  RegisterOperation("RunExit", [this] { RunExit(); });
  RegisterOperation("ClawAttack", [this] { ClawAttack(); });
  RegisterOperation("ClawAttackExit", [this] { ClawAttackExit(); });
}

}  // namespace game
