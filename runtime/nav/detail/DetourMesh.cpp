// A Detour mesh from baked or cached tiles; kept apart from the crowd and the
// agents so the cache reader can be exercised on its own.
#include <cstring>

#include "nav/detail/NavImpl.h"

namespace rt::nav_detail {

dtNavMesh* CreateDetourMesh(const BakedMesh& baked, int* polygons) {
  const long long tiles = static_cast<long long>(baked.tilesX) * baked.tilesZ;
  // The product is taken in 64 bits so large counts cannot wrap, and the negated comparison also
  // turns away a NaN tile size.
  if (baked.tilesX <= 0 || baked.tilesZ <= 0 || tiles > kMaxTiles || !(baked.tileWorld > 0)) return nullptr;
  // Smallest power of two that covers the grid; polygons get the rest of the 22 bits. 100 tiles
  // need 7 bits, so maxTiles is 128 and maxPolys is 32768.
  int tileBits = 0;
  while ((1ll << tileBits) < tiles) ++tileBits;
  dtNavMeshParams params{};
  std::memcpy(params.orig, baked.origin, sizeof params.orig);
  params.tileWidth = baked.tileWorld;
  params.tileHeight = baked.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  int polys = 0;
  for (const TileBlob& t : baked.tiles) {
    if (t.data.size() < sizeof(dtMeshHeader)) {
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    dtMeshHeader header;
    // Copied out because a byte buffer promises no alignment for the header.
    std::memcpy(&header, t.data.data(), sizeof header);
    if (header.polyCount > params.maxPolys) {
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    auto* data = static_cast<unsigned char*>(dtAlloc(t.data.size(), DT_ALLOC_PERM));
    std::memcpy(data, t.data.data(), t.data.size());
    // DT_TILE_FREE_DATA hands the buffer to the mesh once addTile succeeds; on failure it is still
    // ours to free.
    if (dtStatusFailed(mesh->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      dtFreeNavMesh(mesh);
      return nullptr;
    }
    polys += header.polyCount;
  }
  if (polygons) *polygons = polys;
  return mesh;
}

}  // namespace rt::nav_detail
