#pragma once
// Base of every collider. A collider on an object with a RigidBody (on it or
// on an ancestor) is part of that body; otherwise it is static. A trigger
// never pushes anything: it only reports contacts to the behaviours of both
// objects (OnTriggerEnter / OnTriggerLeave), and ray casts pass through it.
//
// Contacts need a rigid body on at least one side: two colliders without a
// body never report each other. A collider that is disabled, or whose object
// is deactivated or destroyed, leaves the world without a leave contact.
//
// Shape fields may be changed at any time; the change is picked up at the
// next physics step (for colliders marked isStatic, call Refresh()).
#include <cstdint>

#include "core/Component.h"
#include "math/Vec.h"
#include "physics/Bounds.h"

namespace rt {

class RigidBody;
namespace physics_detail {
struct ColliderSlot;
class WorldImpl;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, Capsule, Terrain, Mesh };

// What a shape was built from, compared step by step to notice edits.
struct ColliderShapeKey {
  float v[8] = {};
  uint32_t version = 0;
  bool trigger = false;
  bool operator==(const ColliderShapeKey&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  // Offset of the shape from the object's origin, in the object's local frame.
  Vec3 center{};
  // World geometry that never moves (terrain, trees, rocks): its pose is not
  // re-read every step. Call Refresh() after moving or editing it.
  bool isStatic = false;

  virtual ColliderShape shapeType() const = 0;
  // The rigid body this collider belongs to, or null for a static collider.
  RigidBody* attachedRigidbody() const;
  // World-space box around the shape (empty when not in the world).
  Bounds bounds() const;
  // In the physics world now (enabled, active, not destroyed).
  bool inWorld() const;
  // Rebuilds the shape from the current fields and pose.
  void Refresh();

  void Describe(Json& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shape parameters for change detection (scale comes from the transform).
  virtual ColliderShapeKey ShapeKey() const = 0;

 protected:
  Collider();
  // The shape's own fields for dumps.
  virtual void DescribeShape(Json& out) const = 0;

 private:
  friend class physics_detail::WorldImpl;
  physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace rt
