#include "physics/Collider.h"

#include "core/SceneObject.h"
#include "physics/RigidBody.h"
#include "physics/detail/WorldImpl.h"

namespace rt {

// The slot is made with the collider, so a zone switched on for the first
// time in play (an animal's first bite) does not touch the heap.
Collider::Collider() : slot_(new physics_detail::ColliderSlot()) { slot_->owner = this; }

Collider::~Collider() {
  if (slot_) physics_detail::World().ColliderDestroyed(*this);
}

void Collider::OnEnable() { physics_detail::World().ColliderEnabled(*this); }
void Collider::OnDisable() { physics_detail::World().ColliderDisabled(*this); }
void Collider::OnDestroy() { physics_detail::World().ColliderDestroyed(*this); }

void Collider::Refresh() {
  if (slot_) physics_detail::World().ColliderRefresh(*this);
}

bool Collider::inWorld() const {
  if (!slot_ || !slot_->live) return false;
  if (slot_->queued) physics_detail::World().Flush();
  return slot_->inWorld;
}

RigidBody* Collider::attachedRigidbody() const { return inWorld() ? slot_->attached : nullptr; }

Bounds Collider::bounds() const {
  if (!inWorld()) return {};
  physics_detail::World().Flush();
  return physics_detail::World().BoundsOf(*slot_);
}

void Collider::Describe(Json& out) const {
  out["isTrigger"] = isTrigger;
  out["enabled"] = enabled();
  if (!(center == Vec3{})) out["center"] = {center.x, center.y, center.z};
  if (isStatic) out["isStatic"] = true;
  DescribeShape(out);
}

}  // namespace rt
