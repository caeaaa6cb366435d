#pragma once
// The creatures' few uses of their navigation agents, in one place.
#include "core/Object.h"
#include "math/Vec.h"

namespace rt {
class NavAgent;
}

namespace game::navsteer {

using Agent = rt::Ref<rt::NavAgent>;

void SetSpeed(const Agent& a, float speed);
void SetDestination(const Agent& a, rt::Vec3 target);
void SetStopped(const Agent& a, bool stopped);
bool IsMoving(const Agent& a);
void SetEnabled(const Agent& a, bool on);
rt::Vec3 Velocity(const Agent& a);

}  // namespace game::navsteer
