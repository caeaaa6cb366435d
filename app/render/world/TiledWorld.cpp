#include "render/world/TiledWorld.h"

#include <algorithm>
#include <cmath>

namespace app {

using rt::Vec3;

namespace {

// A strip hanging down from each edge of a tile's ground, so a coarser
// neighbour never shows a gap.
void AddSkirts(const HeightGrid& g, int x0, int z0, int x1, int z1, MeshData& out) {
  const int cells = g.resolution - 1;
  x1 = std::min(x1, cells);
  z1 = std::min(z1, cells);
  const float dx = g.sizeX / static_cast<float>(cells), dz = g.sizeZ / static_cast<float>(cells);
  auto P = [&](int x, int z) {
    return Vec3{g.origin.x + static_cast<float>(x) * dx, g.At(x, z), g.origin.z + static_cast<float>(z) * dz};
  };
  MeshBuilder b(out);
  b.SetColor(Rgb(150, 128, 84));
  const Vec3 down{0, -1.5f, 0};
  auto edge = [&](Vec3 a, Vec3 c) {
    b.Panel(a, c, c + down, a + down);
  };
  for (int x = x0; x < x1; ++x) {
    edge(P(x, z0), P(x + 1, z0));
    edge(P(x, z1), P(x + 1, z1));
  }
  for (int z = z0; z < z1; ++z) {
    edge(P(x0, z), P(x0, z + 1));
    edge(P(x1, z), P(x1, z + 1));
  }
}

}  // namespace

void TiledWorld::Build(const WorldSource& src) {
  tiles_.clear();
  stats_ = {};
  const HeightGrid& g = src.grid;
  if (!g.valid()) return;
  const int cells = g.resolution - 1;
  const float cellX = g.sizeX / static_cast<float>(cells), cellZ = g.sizeZ / static_cast<float>(cells);
  const int perTile = std::max(2, static_cast<int>(std::lround(tileSize / cellX)));
  const int tilesX = (cells + perTile - 1) / perTile, tilesZ = (cells + perTile - 1) / perTile;
  // Which tile a world point belongs to.
  auto tileOf = [&](float x, float z) {
    int tx = std::clamp(static_cast<int>((x - g.origin.x) / (cellX * static_cast<float>(perTile))), 0, tilesX - 1);
    int tz = std::clamp(static_cast<int>((z - g.origin.z) / (cellZ * static_cast<float>(perTile))), 0, tilesZ - 1);
    return tz * tilesX + tx;
  };
  const size_t count = static_cast<size_t>(tilesX * tilesZ);
  std::vector<MeshData> ground(count), groundFar(count), solid(count), solidFar(count), grass(count), water(count);
  TerrainStyle style;
  style.waterLevels = src.waterLevels;
  style.waterLevel = src.flatWater;
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) {
      const int x0 = tx * perTile, z0 = tz * perTile;
      const size_t i = static_cast<size_t>(tz * tilesX + tx);
      style.step = 1;
      BuildTerrain(g, style, x0, z0, x0 + perTile, z0 + perTile, ground[i]);
      style.step = farStep;
      BuildTerrain(g, style, x0, z0, x0 + perTile, z0 + perTile, groundFar[i]);
      AddSkirts(g, x0, z0, x0 + perTile, z0 + perTile, ground[i]);
      AddSkirts(g, x0, z0, x0 + perTile, z0 + perTile, groundFar[i]);
      if (src.waterLevels) BuildWater(g, src.waterLevels, x0, z0, x0 + perTile, z0 + perTile, water[i]);
    }
  uint32_t seed = 1;
  for (const TreeDesc& t : src.trees) {
    const size_t i = static_cast<size_t>(tileOf(t.position.x, t.position.z));
    MeshBuilder near(solid[i]), far(solidFar[i]);
    AddTree(near, t, seed * 2246822519u, true);
    AddTree(far, t, seed++ * 2246822519u, false);
  }
  for (const BushDesc& d : src.bushes) {
    const size_t i = static_cast<size_t>(tileOf(d.position.x, d.position.z));
    MeshBuilder near(solid[i]), far(solidFar[i]);
    AddBush(near, d, seed * 3266489917u, true);
    AddBush(far, d, seed++ * 3266489917u, false);
  }
  for (const RockDesc& r : src.rocks) {
    const size_t i = static_cast<size_t>(tileOf(r.position.x, r.position.z));
    MeshBuilder near(solid[i]), far(solidFar[i]);
    AddRock(near, r, seed * 668265263u);
    AddRock(far, r, seed++ * 668265263u);
  }
  // Grass patches can straddle tiles: each tile takes the tufts inside it.
  for (const GrassDesc& gp : src.grass) {
    int a = tileOf(gp.center.x - gp.radius, gp.center.z - gp.radius);
    int c = tileOf(gp.center.x + gp.radius, gp.center.z + gp.radius);
    for (int tz = a / tilesX; tz <= c / tilesX; ++tz)
      for (int tx = a % tilesX; tx <= c % tilesX; ++tx) {
        rt::Vec2 lo{g.origin.x + static_cast<float>(tx * perTile) * cellX, g.origin.z + static_cast<float>(tz * perTile) * cellZ};
        rt::Vec2 hi{lo.x + static_cast<float>(perTile) * cellX, lo.y + static_cast<float>(perTile) * cellZ};
        if (tx == tilesX - 1) hi.x = 1e9f;
        if (tz == tilesZ - 1) hi.y = 1e9f;
        if (tx == 0) lo.x = -1e9f;
        if (tz == 0) lo.y = -1e9f;
        MeshBuilder b(grass[static_cast<size_t>(tz * tilesX + tx)]);
        AddGrassPatch(b, g, src.waterLevels, gp, lo, hi);
      }
  }
  for (size_t i = 0; i < solid.size(); ++i) {
    auto t = std::make_unique<Tile>();
    Vec3 lo, hi, glo, ghi, wlo, whi, plo, phi;
    bool any = ground[i].Bounds(lo, hi);
    if (solid[i].Bounds(plo, phi)) {
      lo = any ? Vec3{std::min(lo.x, plo.x), std::min(lo.y, plo.y), std::min(lo.z, plo.z)} : plo;
      hi = any ? Vec3{std::max(hi.x, phi.x), std::max(hi.y, phi.y), std::max(hi.z, phi.z)} : phi;
      any = true;
    }
    if (grass[i].Bounds(glo, ghi)) {
      lo = any ? Vec3{std::min(lo.x, glo.x), std::min(lo.y, glo.y), std::min(lo.z, glo.z)} : glo;
      hi = any ? Vec3{std::max(hi.x, ghi.x), std::max(hi.y, ghi.y), std::max(hi.z, ghi.z)} : ghi;
      any = true;
    }
    if (water[i].Bounds(wlo, whi)) {
      lo = any ? Vec3{std::min(lo.x, wlo.x), std::min(lo.y, wlo.y - 0.3f), std::min(lo.z, wlo.z)} : wlo;
      hi = any ? Vec3{std::max(hi.x, whi.x), std::max(hi.y, whi.y + 0.3f), std::max(hi.z, whi.z)} : whi;
      any = true;
    }
    if (!any) continue;
    t->lo = lo;
    t->hi = hi;
    t->ground.Upload(ground[i]);
    t->groundFar.Upload(groundFar[i]);
    t->props.Upload(solid[i]);
    t->propsFar.Upload(solidFar[i]);
    t->propFarTris = solidFar[i].TriangleCount();
    t->grass.Upload(grass[i]);
    t->water.Upload(water[i]);
    t->groundTris = ground[i].TriangleCount();
    t->groundFarTris = groundFar[i].TriangleCount();
    t->propTris = solid[i].TriangleCount();
    t->grassTris = grass[i].TriangleCount();
    stats_.triangles += t->groundTris + t->propTris + t->grassTris;
    tiles_.push_back(std::move(t));
  }
  stats_.tiles = static_cast<int>(tiles_.size());
}

bool TiledWorld::Visible(const Tile& t, const Frustum& f, Vec3 cam, float distance) const {
  // Distance to the box on the ground plane.
  float dx = std::max({t.lo.x - cam.x, 0.0f, cam.x - t.hi.x});
  float dz = std::max({t.lo.z - cam.z, 0.0f, cam.z - t.hi.z});
  if (dx * dx + dz * dz > distance * distance) return false;
  return f.Intersects(t.lo, t.hi);
}

void TiledWorld::DrawOpaque(SceneRenderer& r, const Frustum& f, Vec3 cam) {
  stats_.drawn = 0;
  stats_.drawnTriangles = 0;
  // Nearest first, so the depth test turns away what lies behind before it is shaded.
  order_.clear();
  for (const auto& t : tiles_) {
    if (!Visible(*t, f, cam, drawDistance)) continue;
    float dx = (t->lo.x + t->hi.x) * 0.5f - cam.x, dz = (t->lo.z + t->hi.z) * 0.5f - cam.z;
    order_.push_back({dx * dx + dz * dz, t.get()});
  }
  std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [dist, tile] : order_) {
    const Tile* t = tile;
    ++stats_.drawn;
    if (Visible(*t, f, cam, detailDistance)) {
      r.DrawStatic(t->ground, false);
      stats_.drawnTriangles += t->groundTris;
    } else {
      r.DrawStatic(t->groundFar, false);
      stats_.drawnTriangles += t->groundFarTris;
    }
    if (t->props.count()) {
      const bool near = Visible(*t, f, cam, propDetailDistance);
      r.DrawStatic(near ? t->props : t->propsFar, near);
      stats_.drawnTriangles += near ? t->propTris : t->propFarTris;
    }
    if (t->grass.count() && Visible(*t, f, cam, grassDistance)) {
      r.DrawStatic(t->grass, true, true);
      stats_.drawnTriangles += t->grassTris;
    }
  }
}

void TiledWorld::DrawWater(SceneRenderer& r, const Frustum& f, Vec3 cam) {
  for (const auto& t : tiles_)
    if (t->water.count() && Visible(*t, f, cam, drawDistance)) r.DrawWater(t->water, 0);
}

}  // namespace app
