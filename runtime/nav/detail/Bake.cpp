// Tiled Recast bake: each tile is voxelised with a border so neighbours meet.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "math/MathUtil.h"
#include "nav/detail/NavImpl.h"

namespace rt::nav_detail {

namespace {

// Recast objects must go back through their own free functions. Held in unique_ptr with these
// deleters, they are released on every early return of BakeTile.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Detour's default query filter passes over polygons whose flags are zero, so walkable ones need
// at least one bit set.
constexpr unsigned short kWalkFlag = 1;

// One tile's share of the world: three indices in tris for each entry in areas. The indices still
// refer to the vertex array of the whole geometry.
struct TileInput {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

// Takes one tile from triangles to Detour data through Recast's stages, each consuming the result
// of the one before. True with empty out.data means the tile holds nothing to walk on; false means
// a stage failed.
bool BakeTile(rcContext& ctx, const NavMeshGeometry& g, const rcConfig& base, int tx, int tz,
              const TileInput& in, const NavMeshSettings& s, TileBlob& out) {
  rcConfig cfg = base;
  const float tw = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The box is the tile's cell widened by the border on each side. With 64 m tiles and a 2.5 m
  // border, tile 1 covers 61.5 to 130.5 m from the origin. Only x and z change; the vertical range
  // stays that of the whole world, so heights are quantised alike in every tile.
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tw - border;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tw - border;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tw + border;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tw + border;

  std::unique_ptr<rcHeightfield, HeightfieldDel> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.vertexCount(), in.tris.data(), in.areas.data(),
                            static_cast<int>(in.areas.size()), *solid, cfg.walkableClimb))
    return false;
  // This filter can make spans walkable again, so it runs before the two that take walkability
  // away; run later, it could undo their work on ledges.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // The compact field stands on its own from here, so the larger heightfield can be freed early.
  solid.reset();
  // Erosion comes before the distance field and regions, which must describe the area already
  // shrunk by the agent's radius.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  if (cset->nconts == 0) return true;  // nothing walkable here

  std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  if (pmesh->npolys == 0) return true;
  // Polygon vertex indices are 16 bits wide and 0xffff marks an unused corner, so a larger tile
  // cannot be expressed.
  if (pmesh->nverts >= 0xffff) return false;

  for (int i = 0; i < pmesh->npolys; ++i) {
    // The flag is taken from the area, so it must be set before the next line renumbers walkable
    // polygons to Detour's area 0.
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike their namesakes in cfg, which count cells.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  p.tileX = tx;
  // Detour calls the second grid axis y; here it runs along world z.
  p.tileY = tz;
  p.tileLayer = 0;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  out.x = tx;
  out.y = tz;
  // Detour allocated the buffer, so the bytes are copied into the blob and the original goes back
  // through dtFree.
  out.data.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace

// Works out the tile grid without baking anything. Bake uses it, and ParseCache compares a file's
// header with such a grid bit by bit, so a change to this arithmetic makes older files mismatch.
bool GridOf(const NavMeshGeometry& g, const NavMeshSettings& s, BakedMesh& out) {
  out = BakedMesh{};
  // Written as a negated comparison so that NaN is refused as well.
  if (g.vertexCount() == 0 || !(s.cellSize > 0) || s.tileSize < 16) return false;
  for (float v : g.vertices)
    if (!std::isfinite(v)) return false;
  float bmin[3], bmax[3];
  rcCalcBounds(g.vertices.data(), g.vertexCount(), bmin, bmax);
  // Checked in doubles first: a huge world must not overflow the cell counts.
  const double ew = (static_cast<double>(bmax[0]) - bmin[0]) / s.cellSize;
  const double eh = (static_cast<double>(bmax[2]) - bmin[2]) / s.cellSize;
  if (!(std::ceil(ew / s.tileSize + 1) * std::ceil(eh / s.tileSize + 1) <= kMaxTiles)) return false;
  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
  out.origin[0] = bmin[0];
  out.origin[1] = bmin[1];
  out.origin[2] = bmin[2];
  out.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
  // Rounds up to whole tiles: 200 cells at 128 per tile give (200 + 127) / 128 = 2.
  out.tilesX = (gw + s.tileSize - 1) / s.tileSize;
  out.tilesZ = (gh + s.tileSize - 1) / s.tileSize;
  return true;
}

// Validates the input, marks walkable faces, sorts triangles into tiles and bakes them one by one.
// On false, error is set and out may already hold some tiles, so it must not be used.
bool Bake(const NavMeshGeometry& g, const NavMeshSettings& s, BakedMesh& out, std::string& error) {
  out = BakedMesh{};
  const int nt = g.triangleCount();
  if (nt == 0 || g.vertexCount() == 0) {
    error = "no geometry";
    return false;
  }
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || s.tileSize < 16 || !(s.agentRadius >= 0) || !(s.agentHeight > 0)) {
    error = "bad bake settings";
    return false;
  }
  // The indices are used below as raw offsets into the vertex array, so they are checked before
  // anything reads through them.
  for (int i : g.triangles)
    if (i < 0 || i >= g.vertexCount()) {
      error = "triangle index out of range";
      return false;
    }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so rounding to voxels never grants more than
  // the settings allow. By default 2.0 / 0.2 gives 10 cells of height, 0.6 / 0.2 gives 3 of climb,
  // and 0.6 / 0.5 = 1.2 becomes 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // Wider than the erosion radius, so what erosion does at the outer rim stays out of the tile
  // proper. A radius of 2 cells gives a border of 5 and a width of 128 + 10 = 138.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailMaxError;
  BakedMesh grid;
  if (!GridOf(g, s, grid)) {
    error = "the world is too large for the tile grid";
    return false;
  }
  rcCalcBounds(g.vertices.data(), g.vertexCount(), cfg.bmin, cfg.bmax);
  const float tileWorld = grid.tileWorld;
  const int tilesX = grid.tilesX;
  const int tilesZ = grid.tilesZ;

  // Walkable where the content allows it and the face is not too steep.
  const float walkableY = std::cos(s.maxSlope * kDeg2Rad);
  std::vector<unsigned char> areas(static_cast<size_t>(nt));
  for (int t = 0; t < nt; ++t) {
    const float* a = &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(3 * t)]) * 3];
    const float* b = &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(3 * t + 1)]) * 3];
    const float* c = &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(3 * t + 2)]) * 3];
    Vec3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Vec3 n = Cross(e0, e1).Normalized();
    // An empty areas list allows every face; otherwise it needs one entry per triangle.
    const bool allowed = g.areas.empty() || g.areas[static_cast<size_t>(t)] == NavMeshGeometry::kWalkable;
    // At 40 degrees the limit is about 0.766: a 30 degree face (0.866) passes, a 45 degree one
    // (0.707) does not, and neither does one facing down. Refused faces stay in the input as
    // obstacles.
    areas[static_cast<size_t>(t)] = allowed && n.y > walkableY ? RC_WALKABLE_AREA : RC_NULL_AREA;
  }

  // Each triangle goes to every tile (with its border) that its box touches.
  std::vector<TileInput> inputs(static_cast<size_t>(tilesX * tilesZ));
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  for (int t = 0; t < nt; ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(3 * t + k)]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    // With 64 m tiles and a 2.5 m border, a triangle spanning 60 to 63 m reaches 57.5 to 65.5 and
    // lands in tiles 0 and 1. Clamping drops the tiles outside the grid that the border would
    // reach.
    int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - border - cfg.bmin[0]) / tileWorld)));
    int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((hi[0] + border - cfg.bmin[0]) / tileWorld)));
    int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - border - cfg.bmin[2]) / tileWorld)));
    int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((hi[1] + border - cfg.bmin[2]) / tileWorld)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        TileInput& in = inputs[static_cast<size_t>(z * tilesX + x)];
        for (int k = 0; k < 3; ++k) in.tris.push_back(g.triangles[static_cast<size_t>(3 * t + k)]);
        in.areas.push_back(areas[static_cast<size_t>(t)]);
      }
  }

  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  out.origin[0] = cfg.bmin[0];
  out.origin[1] = cfg.bmin[1];
  out.origin[2] = cfg.bmin[2];
  out.tileWorld = tileWorld;
  out.tilesX = tilesX;
  out.tilesZ = tilesZ;
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      const TileInput& in = inputs[static_cast<size_t>(z * tilesX + x)];
      if (in.areas.empty()) continue;
      TileBlob blob;
      if (!BakeTile(ctx, g, cfg, x, z, in, s, blob)) {
        error = "tile " + std::to_string(x) + "," + std::to_string(z) + " failed";
        return false;
      }
      // Tiles without walkable ground are left out, so the list can be shorter than tilesX *
      // tilesZ.
      if (!blob.data.empty()) out.tiles.push_back(std::move(blob));
    }
  if (out.tiles.empty()) {
    error = "nothing walkable";
    return false;
  }
  return true;
}

}  // namespace rt::nav_detail
