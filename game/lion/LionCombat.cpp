/*
 * Runs the lion's claw combo, fire breath, eating and death. The public calls start sounds,
 * animation triggers and routines, and the routines open and close the damage zones after fixed
 * waits. These steps share the lion's object references, AttackNum, which picks the next claw
 * trigger, and eaten_, which carries the carcass from Eat to DeActivateFood.
 */
#include <array>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "lion/ParticleEffect.h"
#include "menus/AudioManager.h"
#include "profile/XpManager.h"
#include "session/FoodCheck.h"
#include "session/GameManager.h"
#include "wildlife/EnemyAI.h"

namespace game {
namespace {

constexpr std::array<const char*, 3> kClawTriggers = {"ClawAttack", "RightAttack", "LeftAttack"};

void PlayOwnAudio(rt::SceneObject& lion) {
  if (auto* src = lion.GetComponent<rt::AudioSource>()) src->Play();
}

void SetActive(const rt::Ref<rt::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void LionMainController::Attack() {
  PlayOwnAudio(gameObject());
  StartRoutine(ClawAttackCube());
  // AttackNum 4 gives 4 % 3 = 1, so "RightAttack" is triggered.
  StartRoutine(AttackCo(kClawTriggers[static_cast<size_t>(AttackNum % 3)]));
}

// The claw zone is open from 0.6 s to 0.9 s after the attack begins.
rt::Routine LionMainController::ClawAttackCube() {
  co_await rt::Wait{0.6f};
  if (IsDead()) co_return;  // a swing begun before the death does not land after it
  SetActive(EnemyDamageBox, true);
  co_await rt::Wait{0.3f};
  SetActive(EnemyDamageBox, false);
}

rt::Routine LionMainController::AttackCo(std::string AttackType) {
  if (animator) animator->SetTrigger(AttackType);
  co_await rt::Wait{1.0f};
  // The combo advances a second after the trigger, so two attacks within that second use the same
  // one.
  AttackNum += 1;
}

void LionMainController::FireAttack() {
  PlayOwnAudio(gameObject());
  StartRoutine(AttackingCube());
  if (animator) animator->SetTrigger("FireAttack");
  SetActive(FireParticle, true);
  StartRoutine(FireAttacking());
}

rt::Routine LionMainController::AttackingCube() {
  co_await rt::Wait{1.0f};
  if (IsDead()) co_return;
  SetActive(EnemyFireDamageBox, true);
  co_await rt::Wait{0.5f};
  SetActive(EnemyFireDamageBox, false);
}

// Timeline from the button: the effect plays at 0.5 s, stops at 1.5 s, and its object goes off at
// 2.5 s. The fire zone is open from 1.0 s to 1.5 s.
rt::Routine LionMainController::FireAttacking() {
  co_await rt::Wait{0.5f};
  ParticleEffect* fx = FireParticle ? FireParticle->GetComponentInChildren<ParticleEffect>(true) : nullptr;
  if (fx) fx->Play();
  co_await rt::Wait{1.0f};
  // FireParticle is tested again because fx is a plain pointer into its hierarchy and the object
  // may have gone during the wait.
  if (fx && FireParticle) fx->Stop();
  co_await rt::Wait{1.0f};
  SetActive(FireParticle, false);
  XpManager::Grant(XpEvent::FireAttackEnd);
}

void LionMainController::Eat() {
  XpManager::Grant(XpEvent::Eat);
  PlaySound("Eating");
  if (animator) animator->SetTrigger("Eat");
  // In the tutorial the food stays and health is left alone; XP, sound and animation still happen.
  if (InTutorialLevel()) return;
  if (My_Kavo_Health) My_Kavo_Health->ApplyDamage(-20);
  if (myFoodCheck && myFoodCheck->DeadAnimal) {
    rt::SceneObject* carcass = myFoodCheck->DeadAnimal.get();
    if (LionJaw) {
      carcass->transform().SetParent(LionJaw.get(), true);
      carcass->transform().SetPositionAndRotation(LionJaw->position(), LionJaw->rotation());
    }
    eaten_ = carcass;
  }
  if (myFoodCheck && myFoodCheck->FoodCollider) myFoodCheck->FoodCollider->SetActive(false);
  Invoke([this] { DeActivateFood(); }, 2.0f);
  if (My_Kavo_Health) My_Kavo_Health->ApplyDamage(-50);
}

void LionMainController::DeActivateFood() {
  if (InTutorialLevel()) return;
  // The carcass eaten 2 s ago, not whatever the sensor has noticed since.
  rt::SceneObject* carcass = eaten_ ? eaten_.get() : (myFoodCheck ? myFoodCheck->DeadAnimal.get() : nullptr);
  eaten_.reset();
  if (carcass) rt::Destroy(carcass);
}

// A lion without a health component counts as alive.
bool LionMainController::IsDead() const { return My_Kavo_Health && My_Kavo_Health->isdead; }

void LionMainController::OnDeath() { StartRoutine(LionDeathCo()); }

rt::Routine LionMainController::LionDeathCo() {
  EnemyAI::Dead = true;
  if (animator) animator->SetBool("Death", true);
  XpManager::Grant(XpEvent::PlayerDeath);
  co_await rt::Wait{2.0f};
  // A level already ended (won on the same frame, or timed out) stays as it ended.
  if (GameManager::Instance && !GameManager::IsCompleted) GameManager::Instance->GameOver(false);
}

}  // namespace game
