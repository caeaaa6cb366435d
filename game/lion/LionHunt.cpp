/*
 * Runs a hunt from the roar to the kill. SearchTargetsCo marks nearby animals until TargetFound
 * supplies a target or StopHunt calls the search off, then hands over to FollowTarget, which
 * chases, leaps and strikes. Either routine finishes through EndHuntAttack, which restores camera,
 * buttons, speed and trail. While hasTarget is set, the lion's OnFrame returns early and
 * FollowTarget alone does the steering.
 */
#include <cmath>

#include "anim/Animator.h"
#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "lion/TrailEffect.h"
#include "loop/Time.h"
#include "math/MathUtil.h"
#include "math/Quat.h"
#include "physics/RigidBody.h"
#include "profile/XpManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "session/GameManager.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyManager.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {
namespace {

constexpr float kMarkRange = 80.0f;
constexpr float kFaceAtOnce = 20.0f;
// Added to the stop distance: prey is slowed inside 8.5 for a stop at 5, or inside 11 for a stop
// at 7.5.
constexpr float kSlowDownMargin = 3.5f;
constexpr float kUponPrey = 2.6f;  // centre to centre: the lion is on its prey
constexpr float kStrikeDamage = 300.0f;
constexpr float kStrikeImpulse = 3000.0f;
constexpr float kHuntSpeedBonus = 0.4f;
constexpr float kLeapProgress = 0.5f;  // ground the leap must gain to count as closing in
constexpr float kFacingTolerance = 5.0f;  // degrees off the target that still count as facing it

void SwitchCam(_vCamTypes t) {
  if (CameraManager::Instance) CameraManager::Instance->SwitchVCam(t);
}

void SetColls(bool on) {
  if (GameManager::Instance && GameManager::Instance->Colls) GameManager::Instance->Colls->SetActive(on);
}

void Progress(int ach, int amount) {
  if (AchievementManager::Instance) AchievementManager::Instance->AchProgress(ach, amount);
}

// Accepts null, so callers can pass a target that has vanished.
rt::Animator* AnimatorOf(rt::Transform* t) { return t ? t->gameObject().GetComponent<rt::Animator>() : nullptr; }

// Ground-plane facing, so the lion stays upright on slopes.
rt::Vec3 Flat(rt::Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void LionMainController::HuntAttack() { StartRoutine(SearchTargetsCo()); }

// Setting hasTarget takes steering away from the stick at once, while the search notices it at the
// end of its current pass.
void LionMainController::TargetFound(rt::Transform* target) {
  if (IsDead()) return;
  hasTarget = true;
  Target = target;
}

// Affects the search only: FollowTarget does not read isHunting, so a chase under way carries on.
void LionMainController::StopHunt() { isHunting = false; }

rt::Routine LionMainController::SearchTargetsCo() {
  isHunting = true;
  if (GameUIManager::Instance) GameUIManager::Instance->BlurSwitch();
  // With a factor of 1.0, the hunt runs at 1.4 until EndHuntAttack puts the plain factor back.
  if (animator) animator->SetFloat("SpeedMultiplier", AttackSpeedFactor() + kHuntSpeedBonus);
  if (myTrailEffect) myTrailEffect->SetEnabled(true);
  SetColls(true);
  if (animator) animator->SetTrigger("Roar");
  SwitchCam(_vCamTypes::HuntStart);
  co_await rt::Wait{1.0f};
  for (auto& fx : HuntParticles)
    if (fx) fx->SetActive(true);
  co_await rt::Wait{1.0f};
  for (auto& fx : HuntParticles)
    if (fx) fx->SetActive(false);
  SwitchCam(_vCamTypes::Ground);

  // One animal per frame; the condition is tested between passes only.
  while (!hasTarget && isHunting) {
    // A pass is suspended once per animal, so it walks its own copy of the list. With 12 animals,
    // each mark is refreshed about every 12 frames.
    scan_.clear();
    if (EnemyManager::Instance)
      for (auto& e : EnemyManager::Instance->Enemies) scan_.push_back(e);
    if (scan_.empty()) {
      // Without this wait an empty list would keep the loop spinning inside a single frame.
      co_await rt::EndOfFrame{};
      continue;
    }
    for (size_t k = 0; k < scan_.size(); ++k) {
      rt::SceneObject* animal = scan_[k].get();
      EnemyAI* ai = animal ? animal->GetComponent<EnemyAI>() : nullptr;
      if (ai && !ai->isDead) {  // one that died during the pass is skipped
        Dist = rt::Distance(transform().position(), animal->transform().position());
        ai->ActivateMark(Dist < kMarkRange, &transform());
      }
      co_await rt::EndOfFrame{};
    }
  }
  if (EnemyManager::Instance)
    for (auto& e : EnemyManager::Instance->Enemies)
      if (e)
        if (auto* ai = e->GetComponent<EnemyAI>()) ai->ActivateMark(false, nullptr);
  // Target is tested too, since the animal may have vanished between being chosen and the end of
  // the pass.
  if (hasTarget && Target)
    StartRoutine(FollowTarget(Target));
  else
    EndHuntAttack();
}

// The target is held as a Ref and tested again after each wait, because the animal can vanish
// while the routine is suspended. Prey within 20 is faced at once and keeps the short leap
// settings. Farther off, an animal whose WildAnimal is false gets a longer stop distance, a longer
// wait and the "Jump" trigger.
rt::Routine LionMainController::FollowTarget(rt::Ref<rt::Transform> target) {
  if (GameUIManager::Instance) GameUIManager::Instance->InteractAllBtns(false, true);
  if (animator) animator->SetFloat("vertical", 1);
  Dist = rt::Distance(transform().position(), target->position());
  float stopDistance = 5.0f;
  float strikeWait = 1.0f;
  const char* leap = "HuntJump";
  if (Dist <= kFaceAtOnce) {
    rt::Vec3 to = Flat(target->position() - transform().position());
    if (to.SqrLength() > 1e-6f) transform().SetRotation(rt::Quat::LookRotation(to, rt::Vec3::Up()));
  } else if (auto* ai = target->gameObject().GetComponent<EnemyAI>(); ai && !ai->WildAnimal) {
    stopDistance = 7.5f;
    strikeWait = 2.0f;
    leap = "Jump";
  }

  bool slowed = false;
  // elapsed limits the whole chase, while stalled counts the time since the last real gain. With
  // closest at 30, the lion must get nearer than 29.5 to reset it.
  float elapsed = 0, stalled = 0, closest = Dist;
  while (Dist > stopDistance) {
    co_await rt::EndOfFrame{};
    const float dt = rt::Time::deltaTime();
    elapsed += dt;
    stalled += dt;
    if (target && rt::Distance(transform().position(), target->position()) < closest - kLeapProgress) {
      closest = rt::Distance(transform().position(), target->position());
      stalled = 0;
    }
    // A target that vanished or stays out of reach ends the hunt without a strike.
    if (!target || elapsed > MaxLeapTime || stalled > LeapStallTime) {
      // The prey may already have been slowed to 0.1, so its animation speed is restored before
      // giving up.
      if (auto* a = AnimatorOf(target.get())) a->speed = 1;
      if (animator) animator->SetFloat("vertical", 0);
      EndHuntAttack();
      co_return;
    }
    Dist = rt::Distance(transform().position(), target->position());
    rt::Vec3 to = Flat(target->position() - transform().position());
    if (to.SqrLength() > 1e-6f) {
      rt::Quat want = rt::Quat::LookRotation(to, rt::Vec3::Up());
      // Turns at one radian, about 57 degrees, per second. A half turn takes some 3.1 s, longer
      // than the default LeapStallTime, which is why the stall count has to be held back below.
      transform().SetRotation(rt::RotateTowards(transform().rotation(), want, dt * rt::kRad2Deg));
      // Still swinging round to a target behind it, the lion runs away from
      // it: that is no stall, and progress counts from where it faces it.
      if (rt::Angle(transform().rotation(), want) > kFacingTolerance) {
        stalled = 0;
        closest = Dist;
      }
    }
    if (!slowed && Dist < stopDistance + kSlowDownMargin) {
      // Slows the prey once per chase, so it cannot outrun the lion in the last metres.
      slowed = true;
      if (auto* a = AnimatorOf(target.get())) a->speed = 0.1f;
    }
  }

  SwitchCam(_vCamTypes::HuntCo);
  if (animator) animator->SetTrigger(leap);
  // Through the strike wait the lion stays on its prey: it keeps turning to
  // it and stops running once upon it, so the kill lands where it stands
  // rather than a run's length further on.
  for (float waited = 0; waited < strikeWait;) {
    co_await rt::NextFrame{};
    const float dt = rt::Time::deltaTime();
    waited += dt;
    // A vanished target does not cut the wait short; waited has already grown, so the loop still
    // ends.
    if (!target) continue;
    const rt::Vec3 to = Flat(target->position() - transform().position());
    if (to.SqrLength() > 1e-6f)
      transform().SetRotation(rt::RotateTowards(transform().rotation(), rt::Quat::LookRotation(to, rt::Vec3::Up()),
                                                dt * 3 * rt::kRad2Deg));
    // Measured on the ground plane, so a height difference does not keep the lion running.
    if (animator && to.Length() < kUponPrey) animator->SetFloat("vertical", 0);
  }

  rt::SceneObject* blood = nullptr;
  if (target) {
    // Restored before the death check, so prey that escapes the strike is not left in slow motion.
    if (auto* a = AnimatorOf(target.get())) a->speed = 1;
  }
  if (animator) animator->SetFloat("vertical", 0);
  if (IsDead()) {  // killed during the leap: no strike
    EndHuntAttack();
    co_return;
  }
  if (target) {
    if (auto* h = target->gameObject().GetComponent<Kavo_Health>()) h->ApplyDamage(kStrikeDamage);
  }
  Progress(4, 1);
  Progress(16, 1);
  Progress(27, 1);
  if (target) {
    if (auto* rb = target->gameObject().GetComponent<rt::RigidBody>())
      rb->AddImpulse(transform().forward() * kStrikeImpulse);
    if (Velto_ObjectPooler::Instance)
      blood = Velto_ObjectPooler::Instance->SpawnFromPool(objTypes::BloodParticle,
                                                          target->position() + rt::Vec3{0, 1, 0},
                                                          rt::Quat::Identity(), nullptr);
  }
  // Kept as a Ref because it is used again after two waits, when the raw pointer might no longer
  // be valid.
  rt::Ref<rt::SceneObject> bloodRef = blood;
  // Makes leap and recovery last 2.5 s together: 1 + 1.5 or 2 + 0.5. strikeWait must therefore
  // stay below 2.5.
  co_await rt::Wait{2.5f - strikeWait};
  EndHuntAttack();
  Progress(1, 1);
  if (DailyTaskManager::Instance) DailyTaskManager::Instance->Inc(taskType::Hunt, 1);
  // The blood goes back to the pool 2 s after the hunt has ended, when the player already has
  // control again.
  co_await rt::Wait{2.0f};
  if (bloodRef && Velto_ObjectPooler::Instance) Velto_ObjectPooler::Instance->FreeObj(objTypes::BloodParticle, bloodRef.get());
}

// Shared ending for hunts with and without a strike, so the HuntEnd XP event is granted for both.
// BlurSwitch is called once here and once when the search starts; keep the two calls paired.
void LionMainController::EndHuntAttack() {
  isHunting = false;
  if (animator) animator->SetFloat("SpeedMultiplier", AttackSpeedFactor());
  if (myTrailEffect) myTrailEffect->SetEnabled(false);
  if (EnemyDamageBox) EnemyDamageBox->SetActive(false);
  SetColls(false);
  if (GameUIManager::Instance) GameUIManager::Instance->InteractAllBtns(true, false);
  // Hands steering back to OnFrame. Target keeps its old value, so hasTarget has to be checked
  // before using it.
  hasTarget = false;
  SwitchCam(_vCamTypes::Ground);
  if (GameUIManager::Instance) {
    GameUIManager::Instance->BlurSwitch();
    GameUIManager::Instance->HuntEnd();
  }
  XpManager::Grant(XpEvent::HuntEnd);
}

}  // namespace game
