/*
 * Stores a square grid of heights and answers height and normal queries from it without the
 * physics engine. SetHeights replaces the data and raises version_, through which ShapeKey reports
 * changed heights; SampleHeight and SampleNormal shift world coordinates to the grid and share
 * LocalHeight.
 */
#include "physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"

namespace rt {

void TerrainCollider::SetHeights(int resolution, float sizeX, float sizeZ, std::vector<float> heights) {
  const bool ok = resolution >= 2 && sizeX > 0 && sizeZ > 0 &&
                  heights.size() == static_cast<size_t>(resolution) * static_cast<size_t>(resolution);
  // Bad input empties the grid, after which LocalHeight returns 0 with an upward normal.
  if (!ok) {
    resolution_ = 0;
    heights_.clear();
  } else {
    resolution_ = resolution;
    sizeX_ = sizeX;
    sizeZ_ = sizeZ;
    heights_ = std::move(heights);
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minH_ = *lo;
    maxH_ = *hi;
  }
  ++version_;
  Refresh();
}

ColliderShapeKey TerrainCollider::ShapeKey() const {
  ColliderShapeKey k;
  k.v[0] = static_cast<float>(resolution_);
  k.v[1] = sizeX_;
  k.v[2] = sizeZ_;
  k.version = version_;
  k.trigger = isTrigger;
  return k;
}

float TerrainCollider::LocalHeight(float lx, float lz, Vec3* normal) const {
  if (resolution_ < 2) {
    if (normal) *normal = Vec3::Up();
    return 0;
  }
  const float cx = cellSizeX(), cz = cellSizeZ();
  const int last = resolution_ - 1;
  float gx = std::clamp(lx / cx, 0.0f, static_cast<float>(last));
  float gz = std::clamp(lz / cz, 0.0f, static_cast<float>(last));
  // The far edge belongs to the last cell: with resolution 3, gx = 2 gives ix = 1 and fx = 1, so
  // ix + 1 stays in range.
  int ix = std::min(static_cast<int>(gx), last - 1);
  int iz = std::min(static_cast<int>(gz), last - 1);
  float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
  const size_t n = static_cast<size_t>(resolution_);
  auto at = [&](int x, int z) { return heights_[static_cast<size_t>(z) * n + static_cast<size_t>(x)]; };
  float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
  float h, dx, dz;  // height and slopes per cell
  // Picks the triangle on one side of the diagonal. With h00 = 0, h10 = 2, h01 = 4 and fx = fz =
  // 0.25, h is 0 + 0.5 + 1 = 1.5.
  if (fx + fz <= 1.0f) {
    dx = h10 - h00;
    dz = h01 - h00;
    h = h00 + fx * dx + fz * dz;
  } else {
    dx = h11 - h01;
    dz = h11 - h10;
    h = h11 + (fx - 1.0f) * dx + (fz - 1.0f) * dz;
  }
  // The slopes are per cell, so dividing by the cell size makes them per unit of distance.
  if (normal) *normal = Vec3{-dx / cx, 1.0f, -dz / cz}.Normalized();
  return h;
}

float TerrainCollider::SampleHeight(float x, float z) const {
  Vec3 o = transform().position();
  return o.y + LocalHeight(x - o.x, z - o.z, nullptr);
}

Vec3 TerrainCollider::SampleNormal(float x, float z) const {
  Vec3 o = transform().position();
  Vec3 n;
  LocalHeight(x - o.x, z - o.z, &n);
  return n;
}

void TerrainCollider::DescribeShape(Json& out) const {
  out["resolution"] = resolution_;
  out["size"] = {sizeX_, sizeZ_};
  out["heightRange"] = {minH_, maxH_};
}

}  // namespace rt
