/*
 * Hangs a copy of EnemyHealthFill under this object and shows it only while the active player is
 * near. The update methods have the signature of a HealthEvents listener and pass the bar on to
 * the FillImageEffect found in the copy. Each late frame sets visibility first, then turns a
 * visible bar by the camera's position.
 */
#include "lion/Kavo_HealthBar.h"

#include "camera/CameraBrain.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "hud/FillImageEffect.h"
#include "lion/Kavo_Health.h"
#include "log/Log.h"
#include "session/GameManager.h"

namespace game {

void Kavo_HealthBar::OnCreate() {
  rt::SceneObject* copy = rt::Instantiate(EnemyHealthFill, &transform());
  if (!copy) return;
  bar_ = copy;
  FIE = copy->GetComponentInChildren<FillImageEffect>(true);
}

void Kavo_HealthBar::UpdateHealthBar(Kavo_Health& _mhealth) {
  rt::Log::Warn("UpdateHealthBar");
  if (FIE) FIE->FillAmount(_mhealth.Health, 1);
}

void Kavo_HealthBar::UpdateHealthBarDirect(Kavo_Health& _mhealth) {
  rt::Log::Warn("UpdateHealthBarDirect");
  if (FIE) FIE->FillAmountDirect(_mhealth.Health);
}

void Kavo_HealthBar::OnLateFrame() {
  if (!bar_) return;
  rt::SceneObject* lion = GameManager::Instance ? GameManager::Instance->ActivePlayer.get() : nullptr;
  // With no active player the bar hides. Only the copy is switched, not this object, so the check
  // goes on and can show it again.
  const bool near = lion && rt::Distance(transform().position(), lion->transform().position()) < kShowDistance;
  if (bar_->activeSelf() != near) bar_->SetActive(near);
  if (!near) return;
  if (auto* brain = rt::CameraBrain::Main()) {
    rt::Vec3 away = transform().position() - brain->transform().position();
    // Skipped within 0.001 units of the camera (1e-6 squared), where there is hardly a direction
    // to look along.
    if (away.SqrLength() > 1e-6f) transform().SetRotation(rt::Quat::LookRotation(away, rt::Vec3::Up()));
  }
}

void Kavo_HealthBar::Describe(rt::Json& out) const { out["shown"] = bar_ && bar_->activeSelf(); }

}  // namespace game
