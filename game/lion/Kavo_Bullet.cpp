#include "lion/Kavo_Bullet.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "lion/ParticleEffect.h"
#include "physics/Collider.h"
#include "prefs/Prefs.h"
#include "wildlife/EnemyAI.h"

namespace game {

// Reserved with the zone, which starts switched off: its first bite in play
// must not touch the heap.
Kavo_Bullet::Kavo_Bullet() { inside_.reserve(8); }  // creatures in the zone at once

void Kavo_Bullet::OnBegin() {
  if (auto* ai = gameObject().GetComponentInParent<EnemyAI>())
    Damage = ai->Stats.Attack;
  else if (auto* lion = gameObject().GetComponentInParent<LionMainController>())
    Damage = lion->Damage;
}

void Kavo_Bullet::OnDisable() { inside_.clear(); }

bool Kavo_Bullet::BitesItsQuarry(rt::SceneObject& entering) const {
  // Only a career level's story races the lion; free mode's animals are all the player's.
  if (rt::Prefs::GetInt("ModeToPlay", 0) == 1) return false;
  const auto* owner = gameObject().GetComponentInParent<EnemyAI>();
  return owner && owner->myRole == Role::Villain && owner->ThePlayer.get() == &entering.transform();
}

void Kavo_Bullet::OnTriggerEnter(rt::Collider& other) {
  rt::SceneObject& entering = other.gameObject();
  auto* health = entering.GetComponent<Kavo_Health>();
  MH = health;
  if (!health) return;
  // A zone never hurts the creature that carries it.
  if (gameObject().GetComponentInParent<Kavo_Health>() == health) return;

  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const Inside& e) { return e.health == health; });
  if (it != inside_.end()) {
    ++it->colliders;  // another collider of a creature already inside
    return;
  }
  inside_.push_back({health, 1});

  const bool zoneIsAnimals = gameObject().CompareTag("Enemy");
  if (entering.CompareTag("Enemy") && !zoneIsAnimals) {
    health->ApplyDamage(Damage, isFireBullet);
    if (_particle) _particle->Play();
  } else if (entering.CompareTag("Enemy") && BitesItsQuarry(entering)) {
    // A villain racing the lion for its prey: the kill is the villain's.
    if (auto* prey = entering.GetComponent<EnemyAI>()) prey->takenByRival = true;
    health->ApplyDamage(Damage, false);
    if (auto* prey = entering.GetComponent<EnemyAI>(); prey && !prey->isDead) prey->takenByRival = false;
    if (_particle) _particle->Play();
  } else if (entering.CompareTag("Player")) {
    health->ApplyDamage(Damage, isFireBullet);
    if (GameUIManager::Instance) GameUIManager::Instance->UpdateHealthFill();
    if (_particle) _particle->Play();
  }
}

void Kavo_Bullet::OnTriggerLeave(rt::Collider& other) {
  auto* health = other.gameObject().GetComponent<Kavo_Health>();
  if (!health) return;
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const Inside& e) { return e.health == health; });
  if (it != inside_.end() && --it->colliders <= 0) inside_.erase(it);
}

void Kavo_Bullet::Describe(rt::Json& out) const {
  out["Damage"] = Damage;
  out["isFireBullet"] = isFireBullet;
  out["inside"] = inside_.size();
}

}  // namespace game
