// The navigation cache reader on arbitrary bytes, over the grid a small fixed
// plain bakes to. Whatever it accepts goes to Detour and is walked on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "nav/detail/NavImpl.h"

namespace {

using namespace rt::nav_detail;

rt::NavMeshSettings Settings() {
  rt::NavMeshSettings s;
  s.cellSize = 1.0f;
  s.cellHeight = 0.25f;
  s.agentRadius = 0.5f;
  s.tileSize = 32;
  return s;
}

// A 96 m square plain: 3 x 3 tiles.
rt::NavMeshGeometry Plain() {
  rt::NavMeshGeometry g;
  g.vertices = {-48, 0, -48, 48, 0, -48, 48, 0, 48, -48, 0, 48};
  g.triangles = {0, 2, 1, 0, 3, 2};
  g.areas = {rt::NavMeshGeometry::kWalkable, rt::NavMeshGeometry::kWalkable};
  return g;
}

const BakedMesh& Grid() {
  static const BakedMesh grid = [] {
    BakedMesh g;
    GridOf(Plain(), Settings(), g);
    return g;
  }();
  return grid;
}

// The file: a 48-byte header (tile count at 40), then per tile a 24-byte
// header (size at 8, checksum at 16) and its bytes.
void RechecksumTiles(std::vector<char>& b) {
  if (b.size() < 48) return;
  std::uint32_t tiles = 0;
  std::memcpy(&tiles, b.data() + 40, sizeof tiles);
  std::size_t at = 48;
  for (std::uint32_t i = 0; i < tiles && b.size() - at >= 24; ++i) {
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, b.data() + at + 8, sizeof bytes);
    if (b.size() - at - 24 < bytes) return;
    const std::uint64_t hash = HashBytes(b.data() + at + 24, bytes, 14695981039346656037ull);
    std::memcpy(b.data() + at + 16, &hash, sizeof hash);
    at += 24 + bytes;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  // The key is the one the file claims, and each tile gets the checksum of
  // its bytes as they now are: what is fuzzed is everything behind those
  // checks, as a hand-edited file would reach it.
  std::uint64_t key = 0;
  if (size >= 16) std::memcpy(&key, data + 8, sizeof key);
  RechecksumTiles(bytes);
  BakedMesh mesh;
  if (!ParseCache(bytes, key, Grid(), mesh)) return 0;
  dtNavMesh* nav = CreateDetourMesh(mesh);
  if (!nav) return 0;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (query && !dtStatusFailed(query->init(nav, 256))) {
    dtQueryFilter filter;
    const float half[3] = {4, 4, 4};
    const float a[3] = {-40, 0, -40}, b[3] = {40, 0, 40};
    dtPolyRef ra = 0, rb = 0;
    float pa[3], pb[3];
    query->findNearestPoly(a, half, &filter, &ra, pa);
    query->findNearestPoly(b, half, &filter, &rb, pb);
    if (ra && rb) {
      dtPolyRef path[64];
      int count = 0;
      query->findPath(ra, rb, pa, pb, &filter, path, &count, 64);
      float height = 0;
      query->getPolyHeight(ra, pa, &height);
    }
  }
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(nav);
  return 0;
}
