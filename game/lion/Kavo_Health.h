#pragma once
// Health of anything that can be hurt: the lion and every wild animal.
// Negative damage heals; listeners hear of every change and of the death.
#include "core/Component.h"
#include "core/Object.h"
#include "hud/FillBar.h"
#include "lion/HealthEvents.h"

namespace rt {
class SceneObject;
}

namespace game {

class Kavo_Health : public rt::Behaviour {
 public:
  FillBar Health;                          // a fresh empty bar on every enable
  bool isdead = false;
  HealthEvents OnDamageTaken;              // after every applied change
  HealthEvents OnDeath;                    // once, at death
  rt::Ref<rt::SceneObject> DeathObject;    // optional; activated at death
  bool isRoasted = false;                  // set by the first fire damage, never cleared

  void SetHealth(float x);
  void ApplyDamage(float Damage, bool Fire = false);
  void FullRecover();
  void Die();

  void OnCreate() override;
  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
