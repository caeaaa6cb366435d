/*
 * Thin front for scene queries: calls go on to the physics world, and the sphere overlaps first
 * choose which collider groups to test.
 */
#include "physics/Physics.h"

#include "core/SceneObject.h"
#include "physics/Collider.h"
#include "physics/detail/WorldImpl.h"

namespace rt {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
// Null without a hit, and also when the collider is static or no longer in the world.
RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace Physics {

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask) {
  return physics_detail::World().Raycast(origin, direction, maxDistance, &hit, layerMask);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
  // The null hit record asks only whether something is struck.
  return physics_detail::World().Raycast(origin, direction, maxDistance, nullptr, layerMask);
}

int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& out, int layerMask) {
  return physics_detail::World().RaycastAll(origin, direction, maxDistance, out, layerMask);
}

int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, bool includeTriggers, int layerMask) {
  // Solids are tested either way; includeTriggers adds the two trigger groups and never narrows
  // the search to triggers.
  const int groups = physics_detail::kStaticSolid | physics_detail::kBodySolid |
                     (includeTriggers ? physics_detail::kStaticTrigger | physics_detail::kBodyTrigger : 0);
  return physics_detail::World().OverlapSphere(center, radius, out, groups, layerMask);
}

int OverlapSphereTriggers(Vec3 center, float radius, std::vector<Collider*>& out, int layerMask) {
  return physics_detail::World().OverlapSphere(center, radius, out,
                                               physics_detail::kStaticTrigger | physics_detail::kBodyTrigger, layerMask);
}

int TriggerBounds(const Bounds& box, std::vector<Bounds>& out, int layerMask) {
  return physics_detail::World().TriggerBounds(box, out, layerMask);
}

void SyncTransforms() {
  auto& w = physics_detail::World();
  // Flush comes first so that colliders still queued are dealt with before the poses are read.
  w.Flush();
  w.SyncPoses(0);
}

}  // namespace Physics
}  // namespace rt
