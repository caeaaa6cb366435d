/*
 * A sphere whose ShapeKey packs centre, radius and trigger flag, so that direct writes to these
 * fields show up when keys are compared.
 */
#pragma once
#include "physics/Collider.h"

namespace rt {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape shapeType() const override { return ColliderShape::Sphere; }
  ColliderShapeKey ShapeKey() const override {
    ColliderShapeKey k;
    k.v[0] = center.x; k.v[1] = center.y; k.v[2] = center.z;
    k.v[3] = radius;
    k.trigger = isTrigger;
    return k;
  }

 protected:
  void DescribeShape(Json& out) const override { out["radius"] = radius; }
};

}  // namespace rt
