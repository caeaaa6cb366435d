/*
 * Keeps a companion running to a moving slot beside the lion. A routine started in OnBegin waits
 * for the active player, and until then OnFrame stops short of any steering. After that OnFrame
 * measures the distance to the slot, picks the state from it and hands longer gaps to Chase, which
 * drives the navigation agent. Distance is shared: OnFrame must set it before Chase reads it.
 */
#include "lion/LionesFollow.h"

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "loop/Time.h"
#include "math/Quat.h"
#include "nav/NavAgent.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "session/GameManager.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/NavSteer.h"

namespace game {

void LionesFollow::OnCreate() {
  if (!_agent) _agent = gameObject().GetComponent<rt::NavAgent>();
  if (!_anim) _anim = gameObject().GetComponent<rt::Animator>();
}

void LionesFollow::OnBegin() { StartRoutine(FindPlayer()); }

rt::Routine LionesFollow::FindPlayer() {
  searching_ = true;
  while (true) {
    // The player may not exist yet when this starts, so it is looked for once a frame, and the
    // first one found ends the search.
    if (GameManager::Instance && GameManager::Instance->ActivePlayer) {
      ThePlayer = &GameManager::Instance->ActivePlayer->transform();
      break;
    }
    co_await rt::EndOfFrame{};
  }
  searching_ = false;
}

rt::Vec3 LionesFollow::Slot() const {
  // With no player the slot is the follower's own place, which reads as distance 0.
  if (!ThePlayer) return transform().position();
  return ThePlayer->position() + ThePlayer->forward() * 1.0f + ThePlayer->right() * 2.0f;
}

void LionesFollow::Idle() {
  if (_anim) _anim->SetBool("Run", false);
}

void LionesFollow::OnFrame() {
  // Its legs are the navigation agent: a shove from the leaping lion must not
  // launch a body that has neither gravity nor drag off the map for good.
  if (auto* rb = gameObject().GetComponent<rt::RigidBody>(); rb && !rb->isKinematic()) rb->SetVelocity({});
  if (!ThePlayer) return;
  const rt::Vec3 slot = Slot();
  Distance = rt::Distance(transform().position(), slot);
  if (Distance < 1 || Distance > FollowRange) {
    _currentState = enemyStates::Idle;
    Idle();
    return;
  }
  // The gap between the limits stops flicker. At 9 it starts to chase and still does at 6; at 4
  // neither branch runs and the agent keeps its last order; under 1 it idles. An idle follower at
  // 6 stays idle.
  if (Distance > 8) _currentState = enemyStates::Chase;
  if (_currentState == enemyStates::Idle)
    Idle();
  else if (Distance > 5)
    Chase();
}

void LionesFollow::Chase() {
  navsteer::SetSpeed(_agent, kRunSpeed);
  navsteer::SetStopped(_agent, false);
  if (_anim) _anim->SetBool("Run", true);
  if (Distance < FollowRange) {
    const rt::Vec3 slot = Slot();
    // With the defaults the dead band is 1 to 3, and OnFrame calls this only beyond 5, so the
    // moving slot is sent on each call.
    if (Distance > StopDistance + offsetDist || Distance < StopDistance - offsetDist)
      navsteer::SetDestination(_agent, slot);
    if (ax >= 1)
      ax = 0;
    else
      ax += rt::Time::deltaTime();
    rt::Vec3 to = slot - transform().position();
    // Height is dropped so the body turns level, and a near-zero direction is skipped because it
    // gives no heading.
    to.y = 0;
    if (to.SqrLength() > 1e-6f)
      transform().SetRotation(rt::Slerp(transform().rotation(), rt::Quat::LookRotation(to, rt::Vec3::Up()), ax));
  }
}

void LionesFollow::OnTriggerEnter(rt::Collider& other) {
  if (!isActiveAndEnabled()) return;
  if (other.gameObject().CompareTag("Destination") && LevelObjectivesChecker::Instance)
    LevelObjectivesChecker::Instance->DestinationComplete(true);
}

void LionesFollow::Describe(rt::Json& out) const {
  out["state"] = _currentState == enemyStates::Idle ? "Idle" : "Chase";
  out["Distance"] = Distance;
  out["FollowRange"] = FollowRange;
  out["following"] = isFollowing();
  out["hasPlayer"] = static_cast<bool>(ThePlayer);
  out["ax"] = ax;
}

}  // namespace game
