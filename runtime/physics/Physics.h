#pragma once
// Scene queries over the physics world. Ray casts and overlaps see the world
// as of the last physics step, plus colliders that joined since.
#include <vector>

#include "math/Vec.h"
#include "physics/Bounds.h"

namespace rt {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;
  RigidBody* rigidbody() const;
};

namespace Physics {

// Applies to every body that uses gravity, from the next step on.
inline Vec3 gravity{0.0f, -9.81f, 0.0f};

constexpr int kAllLayers = ~0;

// First solid collider along the ray within maxDistance (triggers are never
// hit). direction need not be normalised. False, with hit untouched, when
// nothing is hit. layerMask selects SceneObject::layer bits.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask = kAllLayers);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask = kAllLayers);
// Every solid collider along the ray, nearest first. Returns the count.
int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& out,
               int layerMask = kAllLayers);
// Colliders touching the sphere, each once, in no particular order. Returns the count.
int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, bool includeTriggers = false,
                  int layerMask = kAllLayers);
// Trigger colliders only: solids (the ground above all) are never tested, which
// makes this much cheaper when only triggers matter.
int OverlapSphereTriggers(Vec3 center, float radius, std::vector<Collider*>& out, int layerMask = kAllLayers);
// The broad boxes of the triggers whose boxes meet `box`: a cheap first pass
// before many small overlap tests in the same place (nothing outside them can
// touch a trigger).
int TriggerBounds(const Bounds& box, std::vector<Bounds>& out, int layerMask = kAllLayers);
// Re-reads every collider's and body's transform now instead of at the next step.
void SyncTransforms();

}  // namespace Physics
}  // namespace rt
