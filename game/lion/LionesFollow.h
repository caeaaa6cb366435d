#pragma once
// The family member (a mate or a cub) that runs along beside the lion, one
// unit ahead and two to its right, and reports a destination it reaches.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "math/Vec.h"

namespace rt {
class Animator;
class NavAgent;
class Transform;
}  // namespace rt

namespace game {

class LionesFollow : public rt::Behaviour {
 public:
  enum class enemyStates { Idle = 0, Chase = 1 };

  static constexpr float kRunSpeed = 9.0f;

  rt::Ref<rt::Transform> ThePlayer;
  float Distance = 0;          // from the follower to its slot
  float FollowRange = 40;      // beyond this it gives up and stands
  rt::Ref<rt::NavAgent> _agent;
  enemyStates _currentState = enemyStates::Idle;
  rt::Ref<rt::Animator> _anim;
  float StopDistance = 2;
  float offsetDist = 1;
  float ax = 0;                // turning blend, cycling 0..1

  bool isFollowing() const { return Distance <= FollowRange; }
  // Lion position + 1 x forward + 2 x right.
  rt::Vec3 Slot() const;
  void Idle();
  void Chase();

  void OnCreate() override;
  void OnBegin() override;
  void OnFrame() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine FindPlayer();
  bool searching_ = false;
};

}  // namespace game
