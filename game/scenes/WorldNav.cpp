// The geometry the navigation mesh is baked from.
#include "scenes/World.h"

namespace game {

// The height samples go in first, row by row, so sample (x, z) has vertex index z * n + x, which
// the triangle loop relies on. The boxes of rocks and trunks must come after them.
rt::NavMeshGeometry WorldNavGeometry(const WorldData& w, const WorldConfig& c) {
  rt::NavMeshGeometry g;
  const int n = w.resolution;
  g.vertices.reserve(static_cast<size_t>(n) * static_cast<size_t>(n) * 3 + 4096);
  g.triangles.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1) * 6 + 8192);
  g.areas.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1) * 2 + 4096);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      g.AddVertex({w.minX + static_cast<float>(x) * w.cellX(),
                   w.heights[static_cast<size_t>(z) * static_cast<size_t>(n) + static_cast<size_t>(x)],
                   w.minZ + static_cast<float>(z) * w.cellZ()});
  // Same split as the terrain collider; walkers wade only through shallow water.
  auto area = [&](float x, float z) {
    return w.UnderWater(x, z, c.wadeDepth) ? rt::NavMeshGeometry::kBlocked : rt::NavMeshGeometry::kWalkable;
  };
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const int i = z * n + x;
      const float x0 = w.minX + static_cast<float>(x) * w.cellX(), z0 = w.minZ + static_cast<float>(z) * w.cellZ();
      // Each triangle is judged by the water at its centroid, one third into the cell for this one
      // and two thirds for the next. With wadeDepth 0.5, water 0.4 deep there leaves it walkable.
      g.AddTriangle(i, i + n, i + 1, area(x0 + w.cellX() / 3, z0 + w.cellZ() / 3));
      g.AddTriangle(i + 1, i + n, i + n + 1, area(x0 + 2 * w.cellX() / 3, z0 + 2 * w.cellZ() / 3));
    }
  for (const WorldRock& r : w.rocks)
    g.AddBox(r.position, r.size * 0.5f, r.rotation.EulerAngles().y, true);
  // A tree's position is its foot, so the box centre is raised by half the trunk: 3.3 m tall gives
  // 1.65 m. The crown is left out.
  for (const WorldTree& t : w.trees)
    g.AddBox(t.position + rt::Vec3{0, t.trunkHeight * 0.5f, 0}, {t.trunkRadius, t.trunkHeight * 0.5f, t.trunkRadius},
             t.yaw, false);
  return g;
}

}  // namespace game
