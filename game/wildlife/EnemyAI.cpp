/*
 * Drives one animal by physics steps: StateStep picks a state from the distance to ThePlayer, and
 * that state's step function steers the agent and the animator. Slower behaviour runs in routines
 * (wander, flee, freeze, attack), each setting a flag that keeps the following steps from starting
 * it anew. WildAnimal separates hunters, which chase and attack, from prey, which flee or freeze.
 * Die ends the routines and reports the death; it sets isDead for this animal, while the static
 * Dead is shared by all of them.
 */
#include "wildlife/EnemyAI.h"

#include <algorithm>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "log/Log.h"
#include "lion/Kavo_Health.h"
#include "lion/Kavo_HealthBar.h"
#include "loop/Time.h"
#include "math/Quat.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "profile/XpManager.h"
#include "random/Random.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "session/GameManager.h"
#include "session/LevelObjectivesChecker.h"
#include "session/WayPoint.h"
#include "ui/Text.h"
#include "wildlife/EnemyManager.h"
#include "wildlife/NavSteer.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {

bool EnemyAI::Dead = false;
int EnemyAI::CurrentPlayerDamage = 0;

namespace {

constexpr float kWanderTime = 90.0f;
constexpr int kWanderReach = 30;  // random offsets in [-30, 30)

const char* StateName(EnemyAI::enemyStates s) {
  switch (s) {
    case EnemyAI::enemyStates::Chase: return "Chase";
    case EnemyAI::enemyStates::Idle: return "Idle";
    case EnemyAI::enemyStates::Attack: return "Attack";
    case EnemyAI::enemyStates::Scare: return "Scare";
    case EnemyAI::enemyStates::Scare2: return "Scare2";
    case EnemyAI::enemyStates::Die: return "Die";
  }
  return "Idle";
}

// Whole-number offsets from -30 to 29 on x and z, so a point can lie up to about 42 units from its
// centre.
rt::Vec3 RandomOffset() {
  const int a = rt::Random::Range(-kWanderReach, kWanderReach);
  const int b = rt::Random::Range(-kWanderReach, kWanderReach);
  return {static_cast<float>(a), 0, static_cast<float>(b)};
}

}  // namespace

// Stats must be filled in before this call, since health starts from Stats.Health. The role
// affects the choice of target only if it is set before the first enable, because FirstActivation
// reads it once. A null SpawnPos keeps the home position already held.
void EnemyAI::SetInitData(int Id, rt::Transform* SpawnPos, Role role) {
  MyId = Id;
  if (SpawnPos) MyRefPos = SpawnPos;
  myRole = role;
  if (auto* health = gameObject().GetComponent<Kavo_Health>()) {
    health->SetHealth(Stats.Health);
    if (My_Canvas)
      if (auto* bar = My_Canvas->GetComponentInChildren<Kavo_HealthBar>(true)) bar->UpdateHealthBarDirect(*health);
  }
}

void EnemyAI::OnCreate() {
  // Hiding an eaten carcass is a content event's call.
  RegisterOperation("OnEating", [this] { OnEating(); });
}

void EnemyAI::OnEnable() {
  // Later enables keep the target and home chosen the first time.
  if (!activated_) FirstActivation();
}

void EnemyAI::FirstActivation() {
  activated_ = true;
  // Dead is static, so this clears it for the other animals as well.
  Dead = false;
  if (EnemyNameText) EnemyNameText->text = EnemyTypeName(EnemyNameString);
  // With its own transform as home, the animal draws its wander and flee points around wherever it
  // stands at that moment.
  if (!MyRefPos) MyRefPos = &transform();
  if (LevelObjectivesChecker::Instance)
    ThePlayer = LevelObjectivesChecker::Instance->GetTarget(myRole);
  else if (GameManager::Instance && GameManager::Instance->ActivePlayer)
    ThePlayer = &GameManager::Instance->ActivePlayer->transform();
}

bool EnemyAI::HeldOff() const {
  // Without a GameUIManager nothing is held off, and a completed level or Dead lifts the hold.
  return !Dead && !GameManager::IsCompleted && GameUIManager::Instance && !GameUIManager::Instance->PlayerInControl();
}

void EnemyAI::OnPhysicsStep() {
  // Repeated every step because the animator's speed can change between two MoveAt calls.
  ApplyPace();
  StateStep(rt::Time::fixedDeltaTime());
}

void EnemyAI::MoveAt(float speed) {
  moveSpeed_ = speed;
  ApplyPace();
}

void EnemyAI::ApplyPace() {
  // The body covers ground as fast as its legs move: an animation slowed to a
  // tenth (the hunt's last strides) slows the animal to a tenth.
  const float pace = _anim ? std::max(0.0f, _anim->speed) : 1.0f;
  // Until MoveAt gives a positive speed, the agent's own speed is left alone. A run speed of 8
  // with the animator at 0.1 gives 0.8.
  if (moveSpeed_ > 0) navsteer::SetSpeed(_agent, moveSpeed_ * pace);
}

void EnemyAI::StateStep(float dt) {
  if (_currentState == enemyStates::Die) return;
  // Without a target, Distance keeps its last value and the range checks go on using it.
  if (ThePlayer) Distance = rt::Distance(transform().position(), ThePlayer->position());
  if (Distance > FollowRange) _currentState = enemyStates::Idle;
  if (Distance < FollowRange && !Dead) {
    if (WildAnimal)
      _currentState = enemyStates::Chase;
    else if (Distance > AttackRange)
      _currentState = enemyStates::Scare;
  }
  // With FollowRange 20 and AttackRange 3, a hunter chases at 10 and attacks at 2, while prey
  // flees at 10 and freezes at 2. Prey whose scare1 is already set keeps its present state here,
  // which lets Freeze finish and then send it running.
  if (Distance <= AttackRange && !Dead) {
    if (WildAnimal)
      _currentState = enemyStates::Attack;
    else if (!scare1)
      _currentState = enemyStates::Scare2;
  }
  // Placed after the range checks so that it overrides whatever they chose.
  if (Dead || GameManager::IsCompleted) _currentState = enemyStates::Idle;
  // While the player reads or watches, the animals stand where they are:
  // nothing reaches the lion, and no race is run, before the player has
  // control.
  if (HeldOff()) {
    navsteer::SetStopped(_agent, true);
    if (_anim) {
      _anim->SetBool("Run", false);
      _anim->SetBool("Walk", false);
    }
    return;
  }

  switch (_currentState) {
    case enemyStates::Idle: IdleStep(); break;
    case enemyStates::Chase: ChaseStep(); break;
    case enemyStates::Attack: AttackStep(dt); break;
    case enemyStates::Scare: ScareStep(); break;
    case enemyStates::Scare2: Scare2Step(); break;
    case enemyStates::Die: break;
  }
}

void EnemyAI::IdleStep() {
  // Walk follows the agent's real movement, so an animal that has reached its point stands still
  // until the next wander.
  const bool moving = navsteer::IsMoving(_agent);
  if (_anim) {
    if (moving) {
      _anim->SetBool("Walk", true);
    } else {
      _anim->SetBool("Walk", false);
      _anim->SetBool("Run", false);
    }
  }
  if (!isIdle) StartRoutine(Wander());
}

void EnemyAI::ChaseStep() {
  navsteer::SetStopped(_agent, false);
  MoveAt(EnemyRunSpeed);
  if (_anim) {
    _anim->SetBool("Walk", true);
    _anim->SetBool("Run", true);
  }
  // Re-aims only outside a band around StopDistance. With StopDistance 3 and offsetDist 0.5, the
  // old destination stands between 2.5 and 3.5, which avoids constant small corrections. The new
  // goal lies StopDistance behind the target, measured along the animal's own facing.
  if (Distance < FollowRange && (Distance > StopDistance + offsetDist || Distance < StopDistance - offsetDist)) {
    if (ThePlayer) navsteer::SetDestination(_agent, ThePlayer->position() - transform().forward() * StopDistance);
  }
}

void EnemyAI::AttackStep(float dt) {
  if (_anim) {
    _anim->SetBool("Run", false);
    _anim->SetBool("Walk", false);
  }
  navsteer::SetStopped(_agent, true);
  // ax climbs to 1 in about a second and then restarts at 0. It is the Slerp fraction below, so
  // each turn towards the target begins gently and grows firmer.
  if (ax >= 1)
    ax = 0;
  else
    ax += dt;
  if (Distance > StopDistance + offsetDist) _currentState = enemyStates::Chase;
  if (ThePlayer) {
    rt::Vec3 to = ThePlayer->position() - transform().position();
    // Flattened so that the animal turns about the vertical only and does not tilt towards a
    // higher or lower target.
    to.y = 0;
    // A target straight above or below leaves no direction to look in, so the rotation is kept.
    if (to.SqrLength() > 1e-6f)
      transform().SetRotation(rt::Slerp(transform().rotation(), rt::Quat::LookRotation(to, rt::Vec3::Up()), ax));
  }
  if (!isAttacking) StartRoutine(AttackCycle());
}

void EnemyAI::ScareStep() {
  if (_anim) _anim->SetBool("Run", true);
  if (!Scaring) StartRoutine(Flee());
}

void EnemyAI::Scare2Step() {
  if (_anim) {
    _anim->SetBool("Run", false);
    _anim->SetBool("Walk", false);
    _anim->SetTrigger("Idle");
  }
  if (auto* rb = gameObject().GetComponent<rt::RigidBody>()) rb->SetVelocity({});
  navsteer::SetStopped(_agent, true);
  if (!scare1) StartRoutine(Freeze());
}

void EnemyAI::PlayCall() {
  if (_call) _call->Play();
}

// Walks to one random point near home and holds isIdle for 90 s, so IdleStep picks a new point no
// sooner than that.
rt::Routine EnemyAI::Wander() {
  isIdle = true;
  MoveAt(EnemyWalkSpeed);
  if (_anim) {
    _anim->SetBool("Run", false);
    _anim->SetBool("Walk", true);
    _anim->SetTrigger("Idle");
  }
  // The attack, freeze and held-off steps leave the agent stopped, so it has to be released before
  // it can walk.
  navsteer::SetStopped(_agent, false);
  RandomPos = RandomOffset();
  if (MyRefPos) navsteer::SetDestination(_agent, MyRefPos->position() + RandomPos);
  co_await rt::Wait{kWanderTime};
  isIdle = false;
}

// Runs to a random point around home, with Scaring blocking another flight for 6 s in all.
rt::Routine EnemyAI::Flee() {
  Scaring = true;
  PlayCall();
  if (_anim) {
    _anim->SetBool("Run", true);
    _anim->SetBool("Walk", true);
  }
  MoveAt(EnemyRunSpeed);
  navsteer::SetStopped(_agent, false);
  rt::Vec3 offset = RandomOffset();
  if (Distance < FollowRange && MyRefPos) navsteer::SetDestination(_agent, MyRefPos->position() + offset);
  co_await rt::Wait{3.0f};
  // Halfway through the flight the animal may freeze again if the target is within AttackRange.
  scare1 = false;
  co_await rt::Wait{3.0f};
  Scaring = false;
}

rt::Routine EnemyAI::Freeze() {
  PlayCall();
  scare1 = true;
  co_await rt::Wait{6.0f};
  // scare1 is normally still set here, so StateStep does not choose Scare2 again and the animal
  // flees even with the target in AttackRange.
  _currentState = enemyStates::Scare;
  co_await rt::Wait{5.0f};
}

// One bite takes 2.5 s: the animation is triggered at 1.5 s, the attack trigger is on from 2.0 to
// 2.5 s, and then isAttacking clears for the next cycle.
rt::Routine EnemyAI::AttackCycle() {
  isAttacking = true;
  co_await rt::Wait{1.5f};
  if (_anim) _anim->SetTrigger("Attack");
  PlayCall();
  if (auto* rb = gameObject().GetComponent<rt::RigidBody>()) rb->SetVelocity({});
  co_await rt::Wait{0.5f};
  // The player may have lost control during the waits, so the hold is checked again before the
  // trigger can hurt. The switch-off below has no such condition, so a trigger already on is still
  // turned off.
  if (attackTrigger && !HeldOff()) attackTrigger->SetActive(true);
  co_await rt::Wait{0.5f};
  if (attackTrigger) attackTrigger->SetActive(false);
  isAttacking = false;
}

void EnemyAI::OnEating() { StartRoutine(Eaten()); }

rt::Routine EnemyAI::Eaten() {
  co_await rt::Wait{1.0f};
  gameObject().SetActive(false);
}

void EnemyAI::Die() {
  if (My_Canvas) My_Canvas->SetActive(false);
  isDead = true;
  // StopAllRoutines below may cut AttackCycle short before its own switch-off, so the trigger is
  // turned off here.
  if (attackTrigger) attackTrigger->SetActive(false);
  if (auto* em = EnemyManager::Instance) {
    // MyId normally is the index; an animal the spawner never listed (the
    // tutorial's own) is not removed.
    int id = MyId;
    // MyId is used only if that entry is this very object; otherwise the list is searched, and id
    // stays -1 when the animal is not in it.
    if (em->EnemyAt(id) != &gameObject()) {
      id = -1;
      for (int k = 0; k < em->EnemyCount(); ++k)
        if (em->EnemyAt(k) == &gameObject()) id = k;
    }
    if (id >= 0) em->RemoveEnemy(id, EnemyNameString);
  }
  // A kill by a rival counts neither towards the player's total nor towards the kill objectives.
  if (!takenByRival) {
    if (GameManager::Instance) GameManager::Instance->EnemyKilled += 1;
    if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->CheckKillCompletedOrNot(EnemyNameString);
  }
  StopAllRoutines();
  if (_anim) _anim->SetTrigger("Death");
  RemoveMapItem(&gameObject());
  // StateStep returns at once in this state, so nothing can move the carcass back to another one.
  _currentState = enemyStates::Die;
  navsteer::SetStopped(_agent, true);
  navsteer::SetEnabled(_agent, false);
  if (_bodyCollider) _bodyCollider->SetEnabled(false);
  SetEnabled(false);
  // Returning here also withholds XP, daily task and achievement progress; a rival's kill instead
  // prompts a check on whether the level can still be won.
  if (takenByRival) {
    rt::Log::Info(std::string(EnemyTypeName(EnemyNameString)) + " taken by a rival");
    if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->CheckStillWinnable();
    return;
  }
  XpManager::Grant(XpEvent::WildlifeDeath);
  if (DailyTaskManager::Instance) DailyTaskManager::Instance->Inc(taskType::Kill, 1);
  if (AchievementManager::Instance) {
    AchievementManager::Instance->AchProgress(5, 1);
    AchievementManager::Instance->AchProgress(14, 1);
    AchievementManager::Instance->AchProgress(21, 1);
  }
}

// Repeated calls with the same value do nothing: MarkisActivated allows one mark per animal and
// one return to the pool.
void EnemyAI::ActivateMark(bool Active, rt::Transform* player) {
  if (Active) {
    if (MarkisActivated || isDead || !Velto_ObjectPooler::Instance) return;
    rt::Transform* canvas = GameUIManager::Instance ? GameUIManager::Instance->Canvas.get() : nullptr;
    rt::SceneObject* mark =
        Velto_ObjectPooler::Instance->SpawnFromPool(objTypes::Mark, {}, rt::Quat::Identity(), canvas);
    if (!mark) return;
    LockTargetBtn = mark;
    if (auto* wp = mark->GetComponent<WayPoint>()) {
      wp->Player = player;
      wp->target = &transform();
    }
    MarkisActivated = true;
  } else if (MarkisActivated) {
    if (Velto_ObjectPooler::Instance && LockTargetBtn)
      Velto_ObjectPooler::Instance->FreeObj(objTypes::Mark, LockTargetBtn.get());
    // The pool may hand this mark to another animal, so the reference must not outlive its return.
    LockTargetBtn.reset();
    MarkisActivated = false;
  }
}

void EnemyAI::Describe(rt::Json& out) const {
  const rt::Vec3 p = transform().position();
  out["index"] = MyId;
  out["species"] = EnemyTypeName(EnemyNameString);
  out["role"] = RoleName(myRole);
  out["state"] = StateName(_currentState);
  out["position"] = {p.x, p.y, p.z};
  auto* health = gameObject().GetComponent<Kavo_Health>();
  // An animal without a health component is reported with 0.
  out["health"] = health ? health->Health.CurrentValue : 0.0f;
  out["dead"] = isDead;
  out["marked"] = MarkisActivated;
  out["wild"] = WildAnimal;
  out["distance"] = Distance;
  out["activated"] = activated_;
  out["Scaring"] = Scaring;
  out["scare1"] = scare1;
  out["isAttacking"] = isAttacking;
  out["isIdle"] = isIdle;
  out["target"] = ThePlayer ? ThePlayer->gameObject().name : "";
}

}  // namespace game
