/*
 * Small behaviours run from engine callbacks: a delayed hide, a group switched along with its
 * owner, and a frame rate measured per frame but written to its label on physics steps.
 */
#include "hud/UiEffects.h"

#include <cmath>
#include <string>

#include "core/SceneObject.h"
#include "loop/Time.h"
#include "ui/Text.h"

namespace game {

void AutoInActivate::OnEnable() { StartRoutine(HideLater()); }

rt::Routine AutoInActivate::HideLater() {
  co_await rt::Wait(3.0f);
  gameObject().SetActive(false);
}

void OnEnableCheck::OnEnable() {
  if (AllMenuAnimals) AllMenuAnimals->SetActive(true);
}

void OnEnableCheck::OnDisable() {
  if (AllMenuAnimals) AllMenuAnimals->SetActive(false);
}

void FPSCount::OnFrame() {
  const float dt = rt::Time::unscaledDeltaTime();
  // A 0.016 s frame gives 62.5, kept as 62; a zero step gives 0 instead of dividing.
  avgFrameRate = dt > 0 ? static_cast<int>(std::trunc(1.0f / dt)) : 0;
}

void FPSCount::OnPhysicsStep() {
  if (FPS) FPS->text = std::to_string(avgFrameRate) + " FPS";
}

void FPSCount::Describe(rt::Json& out) const { out["avgFrameRate"] = avgFrameRate; }

}  // namespace game
