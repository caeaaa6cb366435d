/*
 * Runs a pooled rabbit as one routine per activation: it turns, plays a weighted random action,
 * measures the distance to the player and repeats until isDead is set. OnEnable starts that
 * routine; strikes, content events and distance only set isDead and animator parameters. Life sees
 * the flag after its waits, leaves the loop and, 1.5 seconds later, recycles the object.
 */
#include "wildlife/RabbitController.h"

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "lion/Kavo_Bullet.h"
#include "menus/AudioManager.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "random/Random.h"
#include "session/GameManager.h"
#include "wildlife/DynamicEnvManager.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {

// With weights 3, 1, 2 and a = 3 the sums run 3, 4, so the loop stops at index 1. An a at or above
// the total gives the last index, and an empty list gives 0.
int RabbitController::ChooseAction(int a) const {
  int sum = 0;
  for (size_t k = 0; k < Anim.size(); ++k) {
    sum += Anim[k].WEIGHT;
    if (sum > a) return static_cast<int>(k);
  }
  return Anim.empty() ? 0 : static_cast<int>(Anim.size()) - 1;
}

// TIME 10 gives d from -3 to 2, so 7 to 12 seconds. An index outside Anim, such as the 0 chosen
// for an empty list, lasts one second.
float RabbitController::ActionDuration(int index) {
  if (index < 0 || index >= static_cast<int>(Anim.size())) return 1.0f;
  const int t = Anim[static_cast<size_t>(index)].TIME;
  const int d = rt::Random::Range(-t / 3, t / 3);
  return static_cast<float>(t + d);
}

void RabbitController::FindPlayer() {
  // A GameManager without an ActivePlayer leaves Player unchanged; the second source is asked only
  // when there is no GameManager.
  if (GameManager::Instance) {
    if (GameManager::Instance->ActivePlayer) Player = &GameManager::Instance->ActivePlayer->transform();
  } else if (DynamicEnvManager::Instance) {
    Player = DynamicEnvManager::Instance->Player;
  }
}

void RabbitController::OnCreate() {
  // No code calls these: content events do (a strike, a burrow).
  RegisterOperation("Killed", [this] { Killed(); });
  RegisterOperation("DisAppear", [this] { DisAppear(); });
}

void RabbitController::OnEnable() {
  if (!initialised_) {
    initialised_ = true;
    if (!_animator) _animator = gameObject().GetComponent<rt::Animator>();
    TotalWeight = 0;
    for (auto& a : Anim) TotalWeight += a.WEIGHT;
  }
  if (!Player) FindPlayer();
  // A reused rabbit still carries the flag from its last life; left set, Life would skip its loop
  // and go straight to recycling.
  isDead = false;
  StartRoutine(Life());
}

rt::Routine RabbitController::Life() {
  co_await rt::Wait{1.0f};
  while (!isDead) {
    CrntWeight = 0;
    x = rt::Random::Range(0, 100);
    if (_animator) {
      // x = 60 gives index 2, which is a half turn below.
      _animator->SetInteger("TurnIndex", x / 25);
      _animator->SetTrigger("Switch");
    }
    // The turn clip has no root rotation of its own: a quarter turn per index.
    transform().Rotate({0, 90.0f * static_cast<float>(x / 25), 0});
    co_await rt::Wait{rt::Random::Range(0.0f, 1.2f)};
    if (isDead) break;

    const int a = rt::Random::Range(0, TotalWeight);
    i = ChooseAction(a);
    CrntWeight = a;
    if (_animator) {
      _animator->SetInteger("AnimIndex", i);
      _animator->SetTrigger("Advance");
    }
    co_await rt::Wait{ActionDuration(i)};
    if (isDead) break;

    if (!Player) FindPlayer();
    if (!Player || rt::Distance(transform().position(), Player->position()) > kLeaveDistance) {
      DisAppear();
      break;
    }
  }
  co_await rt::Wait{1.5f};
  Recycle();
}

void RabbitController::Recycle() {
  rt::Transform* around = Player.get();
  gameObject().SetActive(false);
  // This object is still in the pooler's used list here, so a take from the pool cannot return it
  // as its own replacement.
  if (DynamicEnvManager::Instance) DynamicEnvManager::Instance->SpawnRabbits(1, around);
  if (Velto_ObjectPooler::Instance) Velto_ObjectPooler::Instance->FreeObj(objTypes::Rabbits, &gameObject());
}

void RabbitController::DisAppear() {
  isDead = true;
  if (_animator) _animator->SetTrigger("DisAppear");
}

void RabbitController::Killed() {
  if (isDead) return;
  isDead = true;
  if (_animator) {
    // Set before the trigger so that the transition it fires already sees which death to play.
    _animator->SetInteger("DeathIndex", rt::Random::Range(0, 3));
    _animator->SetTrigger("isDead");
  }
  PlaySound("WabbitDeath");
}

void RabbitController::OnTriggerEnter(rt::Collider& other) {
  // The lion's claw or fire zone: its zones are untagged, an animal's are "Enemy".
  if (other.gameObject().GetComponent<Kavo_Bullet>() && !other.gameObject().CompareTag("Enemy")) Killed();
}

void RabbitController::OnLateFrame() {
  // Hops follow the ground (root motion only moves along the body's forward axis).
  rt::RaycastHit h;
  const rt::Vec3 p = transform().position();
  // The ray starts 3 units above the rabbit and reaches 5 below it; without a ground hit the
  // height stays as it is.
  if (rt::Physics::Raycast(p + rt::Vec3{0, 3, 0}, rt::Vec3::Down(), 8.0f, h) && h.collider &&
      h.collider->gameObject().CompareTag("Ground"))
    transform().SetPosition({p.x, h.point.y, p.z});
}

void RabbitController::Describe(rt::Json& out) const {
  out["isDead"] = isDead;
  out["action"] = i;
  out["TotalWeight"] = TotalWeight;
}

}  // namespace game
