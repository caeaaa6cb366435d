#pragma once
// A damage zone: a trigger on an attacker's attack box (the lion's claw and
// fire zones, an animal's bite). It hurts a creature once per entry: the
// lion's zones hurt animals, an animal's bite hurts the lion, and a villain's
// bite also hurts the prey it is after.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace game {

class Kavo_Health;
class ParticleEffect;

class Kavo_Bullet : public rt::Behaviour {
 public:
  float Damage = 0;                       // taken from the owner when the scene begins
  rt::Ref<ParticleEffect> _particle;      // optional; played on every hit
  bool isFireBullet = false;
  rt::Ref<Kavo_Health> MH;                // the last creature that entered

  Kavo_Bullet();
  void OnBegin() override;
  void OnDisable() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerLeave(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;

 private:
  bool BitesItsQuarry(rt::SceneObject& entering) const;

  // A creature may enter with several colliders at once (body and sensor);
  // it counts as one entry until all of them have left.
  struct Inside {
    rt::Ref<Kavo_Health> health;
    int colliders;
  };
  std::vector<Inside> inside_;
};

}  // namespace game
