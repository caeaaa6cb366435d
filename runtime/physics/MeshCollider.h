#pragma once
// Triangles in the object's local frame. A mesh on a moving rigid body, or
// one marked convex, collides as the convex hull of its vertices; otherwise
// it is exact (and static).
#include <cstdint>
#include <vector>

#include "physics/Collider.h"

namespace rt {

class MeshCollider : public Collider {
 public:
  bool convex = false;

  // indices: three per triangle, each below vertices.size().
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

  ColliderShape shapeType() const override { return ColliderShape::Mesh; }
  ColliderShapeKey ShapeKey() const override {
    ColliderShapeKey k;
    k.v[0] = center.x; k.v[1] = center.y; k.v[2] = center.z;
    k.v[3] = convex ? 1.0f : 0.0f;
    k.version = version_;
    k.trigger = isTrigger;
    return k;
  }

 protected:
  void DescribeShape(Json& out) const override {
    out["convex"] = convex;
    out["triangles"] = triangleCount();
  }

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  uint32_t version_ = 0;
};

}  // namespace rt
