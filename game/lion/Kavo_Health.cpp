/*
 * Applies damage and healing to a bar and handles death when it runs out. ApplyDamage changes the
 * bar and tells the damage listeners, then calls Die if nothing is left, which tells the death
 * listeners and reports roasted kills.
 */
#include "lion/Kavo_Health.h"

#include "core/SceneObject.h"
#include "rewards/AchievementManager.h"

namespace game {

void Kavo_Health::OnCreate() { RegisterOperation("FullRecover", [this] { FullRecover(); }); }

// Enabling replaces the bar, so SetHealth must come after it, not before.
void Kavo_Health::OnEnable() {
  Health = FillBar{};
  isdead = false;
}

void Kavo_Health::SetHealth(float x) {
  Health.MaxValue = x;
  Health.CurrentValue = x;
}

void Kavo_Health::FullRecover() { Health.Roof(); }

void Kavo_Health::ApplyDamage(float Damage, bool Fire) {
  if (isdead) return;
  Health.IncValue(-Damage);
  OnDamageTaken.Invoke(*this);
  // Before the death check, so a killing flame counts as roasting.
  isRoasted = isRoasted || Fire;
  if (Health.CurrentValue <= 0) Die();
}

void Kavo_Health::Die() {
  // Set before the listeners run, so damage they deal back is ignored and cannot start a second
  // death.
  isdead = true;
  OnDeath.Invoke(*this);
  if (DeathObject) DeathObject->SetActive(true);
  if (isRoasted && AchievementManager::Instance) {
    AchievementManager::Instance->AchProgress(6, 1);
    AchievementManager::Instance->AchProgress(15, 1);
    AchievementManager::Instance->AchProgress(26, 1);
  }
}

void Kavo_Health::Describe(rt::Json& out) const {
  out["current"] = Health.CurrentValue;
  out["max"] = Health.MaxValue;
  out["isdead"] = isdead;
  out["isRoasted"] = isRoasted;
}

}  // namespace game
