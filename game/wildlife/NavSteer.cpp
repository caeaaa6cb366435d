/*
 * Wrappers that accept an empty agent reference: setters do nothing, IsMoving is false and
 * Velocity is zero.
 */
#include "wildlife/NavSteer.h"

#include "nav/NavAgent.h"

namespace game::navsteer {

void SetSpeed(const Agent& a, float speed) {
  if (a) a->speed = speed;
}

void SetDestination(const Agent& a, rt::Vec3 target) {
  // A target given while the agent is inactive is dropped, not remembered.
  if (a && a->isActiveAndEnabled()) a->SetDestination(target);
}

void SetStopped(const Agent& a, bool stopped) {
  if (a) a->SetStopped(stopped);
}

bool IsMoving(const Agent& a) { return a && a->velocity().SqrLength() > 0; }

void SetEnabled(const Agent& a, bool on) {
  if (a) a->SetEnabled(on);
}

rt::Vec3 Velocity(const Agent& a) { return a ? a->velocity() : rt::Vec3{}; }

}  // namespace game::navsteer
