// The cache file: a header, then each tile with its own checksum. Anything
// that does not add up makes the whole file count as absent.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "nav/detail/NavImpl.h"

namespace rt::nav_detail {

namespace {

constexpr char kMagic[4] = {'S', 'V', 'N', 'M'};
constexpr uint32_t kFormat = 1;

// Written to disk as it lies in memory, 48 bytes in the machine's own byte order. A change of
// layout needs a new kFormat. The pad field fills the space that the 8-byte alignment of key would
// otherwise leave unnamed at the end.
struct Header {
  char magic[4];
  uint32_t format;
  uint64_t key;
  float origin[3];
  float tileWorld;
  int32_t tilesX, tilesZ;
  uint32_t tileCount;
  uint32_t pad;
};

// Stands before each tile's bytes, 24 bytes long; pad brings hash to an 8-byte boundary.
struct TileHeader {
  int32_t x, y;
  uint32_t size;
  uint32_t pad;
  uint64_t hash;
};

// Copies the next T out of the buffer and advances at. The position never passes the end, so the
// subtraction cannot wrap; on failure neither at nor out changes.
template <class T>
bool Take(const std::vector<char>& buf, size_t& at, T& out) {
  if (buf.size() - at < sizeof(T)) return false;
  std::memcpy(&out, buf.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}

// 256 MiB, tested before a buffer of the file's size is allocated.
constexpr size_t kMaxCacheBytes = size_t{256} << 20;

// Rounds up to a multiple of four, as Detour does for each section of a tile: 5 becomes 8, and 8
// stays 8.
int Align4(size_t n) { return static_cast<int>((n + 3) & ~size_t{3}); }

bool Finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// Compares bits, not values, so 0 and -0 count as different.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every count, offset and index in a tile is checked before Detour sees it:
// Detour trusts its tiles completely.
bool ValidTile(const std::vector<char>& buf, size_t at, size_t size, int x, int y, const BakedMesh& grid) {
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  // Copied out because a tile may start at an address not aligned for the struct.
  std::memcpy(&h, buf.data() + at, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != x || h.y != y || h.layer != 0)
    return false;
  const int limit = 1 << 16;  // vertex indices are 16 bits
  // The caps also keep the int offsets computed below far from overflow. Off-mesh connections must
  // be absent, since the bake makes none.
  if (h.polyCount <= 0 || h.polyCount > limit || h.vertCount <= 0 || h.vertCount > limit || h.maxLinkCount < 0 ||
      h.maxLinkCount > 8 * limit || h.detailMeshCount != h.polyCount || h.detailVertCount < 0 ||
      h.detailVertCount > 8 * limit || h.detailTriCount < 0 || h.detailTriCount > 8 * limit || h.bvNodeCount < 0 ||
      h.bvNodeCount > 2 * h.polyCount || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
    return false;
  if (!Finite3(h.bmin) || !Finite3(h.bmax) || !std::isfinite(h.bvQuantFactor) || !(h.bvQuantFactor > 0) ||
      !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return false;
  // The tile lies where its grid cell is, give or take the bake's border.
  const float tw = grid.tileWorld;
  // The accepted range is the cell plus one whole tile on each side: with an origin of 0 and 64 m
  // tiles, tile 1 may lie between 0 and 192.
  const float lo[2] = {grid.origin[0] + static_cast<float>(x) * tw - tw, grid.origin[2] + static_cast<float>(y) * tw - tw};
  const float hi[2] = {lo[0] + 3 * tw, lo[1] + 3 * tw};
  if (!(h.bmin[0] >= lo[0] && h.bmax[0] <= hi[0] && h.bmin[2] >= lo[1] && h.bmax[2] <= hi[1])) return false;
  for (int k = 0; k < 3; ++k)
    if (!(h.bmin[k] <= h.bmax[k])) return false;

  // The sections follow the order in which Detour lays out a tile. Since their sum must equal size
  // exactly, the reads below stay inside the tile as long as their indices are within the header's
  // counts.
  const int offVerts = Align4(sizeof(dtMeshHeader));
  const int offPolys = offVerts + Align4(sizeof(float) * 3 * static_cast<size_t>(h.vertCount));
  const int offLinks = offPolys + Align4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount));
  const int offDetail = offLinks + Align4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
  const int offDetailVerts = offDetail + Align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount));
  const int offDetailTris = offDetailVerts + Align4(sizeof(float) * 3 * static_cast<size_t>(h.detailVertCount));
  const int offBv = offDetailTris + Align4(4 * static_cast<size_t>(h.detailTriCount));
  const int end = offBv + Align4(sizeof(dtBVNode) * static_cast<size_t>(h.bvNodeCount));
  if (static_cast<size_t>(end) != size) return false;

  const char* base = buf.data() + at;
  const float margin = 1.0f;
  // Holds x and z to the tile's box plus the margin; height only has to be finite.
  auto inBounds = [&](const float* v) {
    return Finite3(v) && v[0] >= h.bmin[0] - margin && v[0] <= h.bmax[0] + margin && v[2] >= h.bmin[2] - margin &&
           v[2] <= h.bmax[2] + margin;
  };
  for (int i = 0; i < h.vertCount; ++i) {
    float v[3];
    std::memcpy(v, base + offVerts + 12 * i, sizeof v);
    if (!inBounds(v)) return false;
  }
  std::vector<dtPoly> polys(static_cast<size_t>(h.polyCount));
  std::memcpy(polys.data(), base + offPolys, sizeof(dtPoly) * polys.size());
  for (const dtPoly& p : polys) {
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON || p.getType() != DT_POLYTYPE_GROUND) return false;
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return false;
      const unsigned short n = p.neis[j];
      // Zero means no neighbour and the DT_EXT_LINK bit marks an edge towards another tile. Other
      // values are a polygon index plus one, so n equal to polyCount is still valid.
      if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount) return false;
    }
  }
  for (int i = 0; i < h.detailVertCount; ++i) {
    float v[3];
    std::memcpy(v, base + offDetailVerts + 12 * i, sizeof v);
    if (!inBounds(v)) return false;
  }
  for (int i = 0; i < h.detailMeshCount; ++i) {
    dtPolyDetail d;
    std::memcpy(&d, base + offDetail + static_cast<int>(sizeof d) * i, sizeof d);
    // Added in 64 bits, so a huge base cannot wrap round to a small sum and pass.
    if (static_cast<uint64_t>(d.vertBase) + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
        static_cast<uint64_t>(d.triBase) + d.triCount > static_cast<uint64_t>(h.detailTriCount) || d.triCount == 0)
      return false;
    // Detail triangles number the polygon's own corners first and its extra vertices after them: 5
    // corners and 2 extras allow indices 0 to 6.
    const int corners = polys[static_cast<size_t>(i)].vertCount + d.vertCount;
    // Detour walks a polygon's outline through the boundary edges of its
    // detail triangles and dereferences what it found: there must be one.
    constexpr unsigned char kAnyBoundary = 0x15;
    bool outlined = false;
    for (int t = 0; t < d.triCount; ++t) {
      const auto* tri = reinterpret_cast<const unsigned char*>(base + offDetailTris) + 4 * (d.triBase + t);
      if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) return false;
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return false;
      // The fourth byte holds two bits per edge, and 0x15 (binary 010101) picks the low one of
      // each of the three.
      outlined = outlined || (tri[3] & kAnyBoundary) != 0;
    }
    if (!outlined) return false;
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode n;
    std::memcpy(&n, base + offBv + static_cast<int>(sizeof n) * i, sizeof n);
    // A leaf holds a polygon index; a negative value says how many nodes to skip. Node 4 with -3
    // leads to 7, which may equal bvNodeCount, where the walk ends.
    if (n.i >= 0 ? n.i >= h.polyCount : static_cast<int64_t>(i) - n.i > h.bvNodeCount) return false;
  }
  return true;
}

}  // namespace

// h is the starting value, so results can be chained. 20 bytes are taken as two words and four
// single bytes. Both cache keys and tile checksums rest on this, so changing it invalidates
// existing files.
uint64_t HashBytes(const void* data, size_t size, uint64_t h) {
  // FNV-1a over 8-byte words, then the tail bytes.
  constexpr uint64_t kPrime = 1099511628211ull;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * kPrime;
    // Multiplication carries only upwards, so this folds high bits back into the low ones.
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * kPrime;
  return h;
}

// Reads the whole file into memory and leaves the judging to ParseCache. False means there is no
// usable file, and out is then untouched.
bool LoadCache(const std::string& path, uint64_t key, const BakedMesh& grid, BakedMesh& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxCacheBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> buf(static_cast<size_t>(bytes));
  in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
  // Catches a file that became shorter after its size was taken.
  if (static_cast<size_t>(in.gcount()) != buf.size()) return false;
  return ParseCache(buf, key, grid, out);
}

// Everything is built in a local mesh and moved to out only after the last check, so a rejected
// file leaves out as it was.
bool ParseCache(const std::vector<char>& buf, uint64_t key, const BakedMesh& grid, BakedMesh& out) {
  size_t at = 0;
  Header h{};
  if (!Take(buf, at, h) || std::memcmp(h.magic, kMagic, 4) != 0 || h.format != kFormat || h.key != key) return false;
  // The grid is what this geometry and these settings give, to the bit.
  for (int k = 0; k < 3; ++k)
    if (!SameFloat(h.origin[k], grid.origin[k])) return false;
  if (!SameFloat(h.tileWorld, grid.tileWorld) || h.tilesX != grid.tilesX || h.tilesZ != grid.tilesZ) return false;
  // The count is bounded before it sizes the tile list: a 1000-byte buffer has room for at most
  // 1000 / 24 = 41 tile headers.
  if (h.tilesX <= 0 || h.tilesZ <= 0 || h.tileCount == 0 ||
      h.tileCount > static_cast<uint64_t>(h.tilesX) * static_cast<uint64_t>(h.tilesZ) ||
      h.tileCount > buf.size() / sizeof(TileHeader))
    return false;
  BakedMesh m;
  std::memcpy(m.origin, h.origin, sizeof m.origin);
  m.tileWorld = h.tileWorld;
  m.tilesX = h.tilesX;
  m.tilesZ = h.tilesZ;
  m.tiles.resize(h.tileCount);
  std::set<std::pair<int, int>> seen;
  for (TileBlob& t : m.tiles) {
    TileHeader th{};
    if (!Take(buf, at, th) || th.size == 0 || buf.size() - at < th.size) return false;
    if (th.x < 0 || th.x >= h.tilesX || th.y < 0 || th.y >= h.tilesZ) return false;
    // A second tile for the same grid cell rejects the file.
    if (!seen.emplace(th.x, th.y).second) return false;
    if (HashBytes(buf.data() + at, th.size, 14695981039346656037ull) != th.hash) return false;
    if (!ValidTile(buf, at, th.size, th.x, th.y, m)) return false;
    t.x = th.x;
    t.y = th.y;
    t.data.assign(buf.data() + at, buf.data() + at + th.size);
    at += th.size;
  }
  // Bytes left over after the last tile also reject it.
  if (at != buf.size()) return false;
  out = std::move(m);
  return true;
}

bool WriteCache(const std::string& path, uint64_t key, const BakedMesh& mesh) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The process id keeps two running programs from writing the same temporary file, and staying in
  // the target directory keeps the rename within one file system.
  const std::string tmp = path + ".tmp" + std::to_string(static_cast<unsigned long>(::getpid()));
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.format = kFormat;
    h.key = key;
    std::memcpy(h.origin, mesh.origin, sizeof h.origin);
    h.tileWorld = mesh.tileWorld;
    h.tilesX = mesh.tilesX;
    h.tilesZ = mesh.tilesZ;
    h.tileCount = static_cast<uint32_t>(mesh.tiles.size());
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (const TileBlob& t : mesh.tiles) {
      TileHeader th{};
      th.x = t.x;
      th.y = t.y;
      th.size = static_cast<uint32_t>(t.data.size());
      // Must use the same starting value as ParseCache, or every tile would fail its checksum.
      th.hash = HashBytes(t.data.data(), t.data.size(), 14695981039346656037ull);
      out.write(reinterpret_cast<const char*>(&th), sizeof th);
      out.write(reinterpret_cast<const char*>(t.data.data()), static_cast<std::streamsize>(t.data.size()));
    }
    // A stream stays failed after its first error, so one test covers all the writes above.
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  // Readers never see a half-written file.
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

}  // namespace rt::nav_detail
