/*
 * Forwards calls on the agent to the object behind Nav(), handing over the agent itself, while the
 * component keeps only its tuning fields, the stopped flag and a slot pointer. Velocities and path
 * state are read directly from the Detour crowd agent on each call, and a null crowd agent counts
 * as being off the mesh.
 */
#include "nav/NavAgent.h"

#include "core/SceneObject.h"
#include "nav/detail/NavImpl.h"

namespace rt {

using nav_detail::Nav;

NavAgent::~NavAgent() {
  if (slot_) Nav().AgentDestroyed(*this);
}

void NavAgent::OnEnable() { Nav().AgentEnabled(*this); }
void NavAgent::OnDisable() { Nav().AgentDisabled(*this); }
void NavAgent::OnDestroy() { Nav().AgentDestroyed(*this); }

bool NavAgent::SetDestination(Vec3 target) { return Nav().SetDestination(*this, target); }
Vec3 NavAgent::destination() const { return Nav().Destination(*this); }

void NavAgent::SetStopped(bool stopped) {
  // A repeated value ends here, so Nav() hears only of changes. The flag is stored before the
  // call, so the agent passed along already carries the new state.
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  Nav().SetStopped(*this, stopped);
}

void NavAgent::ResetPath() { Nav().ResetPath(*this); }

Vec3 NavAgent::velocity() const {
  const dtCrowdAgent* ag = Nav().CrowdAgent(*this);
  return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3{};
}

Vec3 NavAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = Nav().CrowdAgent(*this);
  return ag ? Vec3{ag->dvel[0], ag->dvel[1], ag->dvel[2]} : Vec3{};
}

float NavAgent::remainingDistance() const { return Nav().RemainingDistance(*this); }
bool NavAgent::pathPending() const { return Nav().PathPending(*this); }

bool NavAgent::hasPath() const {
  const dtCrowdAgent* ag = Nav().CrowdAgent(*this);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::isOnNavMesh() const { return Nav().CrowdAgent(*this) != nullptr; }
bool NavAgent::Warp(Vec3 position) { return Nav().Warp(*this, position); }

void NavAgent::Describe(Json& out) const {
  Vec3 v = velocity();
  out["enabled"] = enabled();
  out["speed"] = speed;
  out["isStopped"] = stopped_;
  out["onNavMesh"] = isOnNavMesh();
  out["velocity"] = {v.x, v.y, v.z};
  // Without a destination both keys are left out instead of being written as zeros.
  if (slot_ && slot_->hasDest) {
    Vec3 d = destination();
    out["destination"] = {d.x, d.y, d.z};
    out["remainingDistance"] = remainingDistance();
  }
}

}  // namespace rt
