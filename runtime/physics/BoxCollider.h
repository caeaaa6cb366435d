/*
 * Adds a box's full size to the collider base and puts it, with the centre and trigger flag, into
 * the key used to notice edits.
 */
#pragma once
#include "physics/Collider.h"

namespace rt {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // full size in the object's local frame

  ColliderShape shapeType() const override { return ColliderShape::Box; }
  ColliderShapeKey ShapeKey() const override {
    ColliderShapeKey k;
    k.v[0] = center.x; k.v[1] = center.y; k.v[2] = center.z;
    k.v[3] = size.x; k.v[4] = size.y; k.v[5] = size.z;
    k.trigger = isTrigger;
    return k;
  }

 protected:
  void DescribeShape(Json& out) const override { out["size"] = {size.x, size.y, size.z}; }
};

}  // namespace rt
