/*
 * Adds a capsule's radius, full height and long axis to the collider base, with a key that changes
 * when one of them is edited.
 */
#pragma once
#include "physics/Collider.h"

namespace rt {

class CapsuleCollider : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = Y;    // the long axis

  ColliderShape shapeType() const override { return ColliderShape::Capsule; }
  ColliderShapeKey ShapeKey() const override {
    ColliderShapeKey k;
    k.v[0] = center.x; k.v[1] = center.y; k.v[2] = center.z;
    // The axis values 0, 1 and 2 are exact as floats, so comparing keys is too.
    k.v[3] = radius; k.v[4] = height; k.v[5] = static_cast<float>(direction);
    k.trigger = isTrigger;
    return k;
  }

 protected:
  void DescribeShape(Json& out) const override {
    out["radius"] = radius;
    out["height"] = height;
    out["direction"] = direction;
  }
};

}  // namespace rt
