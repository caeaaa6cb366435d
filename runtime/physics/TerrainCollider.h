#pragma once
// A height field. The grid's corner (0, 0) sits at the object's position and
// extends along +X and +Z; heights are added to the object's height. The
// object's rotation and scale do not apply. Each grid cell is split into two
// triangles along the diagonal from (x+1, z) to (x, z+1), for collisions and
// SampleHeight alike, so sampled heights match what rays hit.
#include <vector>

#include "physics/Collider.h"

namespace rt {

class TerrainCollider : public Collider {
 public:
  // heights: resolution x resolution samples, row by row along +Z, each row
  // along +X (heights[z * resolution + x]). resolution >= 2, sizes > 0.
  void SetHeights(int resolution, float sizeX, float sizeZ, std::vector<float> heights);

  int resolution() const { return resolution_; }
  float sizeX() const { return sizeX_; }
  float sizeZ() const { return sizeZ_; }
  float cellSizeX() const { return resolution_ > 1 ? sizeX_ / static_cast<float>(resolution_ - 1) : 0; }
  float cellSizeZ() const { return resolution_ > 1 ? sizeZ_ / static_cast<float>(resolution_ - 1) : 0; }
  const std::vector<float>& heights() const { return heights_; }
  float minHeight() const { return minH_; }
  float maxHeight() const { return maxH_; }

  // World height of the surface at world (x, z); outside the grid the edge is extended.
  float SampleHeight(float x, float z) const;
  // Upward surface normal at world (x, z).
  Vec3 SampleNormal(float x, float z) const;

  ColliderShape shapeType() const override { return ColliderShape::Terrain; }
  ColliderShapeKey ShapeKey() const override;

 protected:
  void DescribeShape(Json& out) const override;

 private:
  float LocalHeight(float lx, float lz, Vec3* normal) const;
  int resolution_ = 0;
  float sizeX_ = 0, sizeZ_ = 0;
  float minH_ = 0, maxH_ = 0;
  uint32_t version_ = 0;
  std::vector<float> heights_;
};

}  // namespace rt
