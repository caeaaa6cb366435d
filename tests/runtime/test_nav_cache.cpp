// A navigation cache file is trusted only when everything in it adds up:
// header fields that disagree with the geometry and settings, and tiles whose
// insides are wrong even with their checksums recomputed, mean "bake again".
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "NavFixture.h"

namespace {

namespace fs = std::filesystem;

// The file's layout, as a damaged disk or a hand edit would meet it.
constexpr size_t kOrigin = 16, kTileWorld = 28, kTilesX = 32, kTilesZ = 36;
// The first is an offset in the file, the other two count from the start of a tile's entry. The
// first tile's checksum is thus at byte 64 and its data at 72.
constexpr size_t kFirstTile = 48, kTileHash = 16, kTileData = 24;
// Inside a tile (Detour's header, then vertices, then polygons).
constexpr size_t kVertCount = 28, kMeshHeader = 100, kPolySize = 32, kPolyVerts = 4, kPolyNeis = 16;

// Has to give the same result as the checksum stored in the cache file. If it differed, the edited
// tiles would be refused for their checksum and the checks of their contents would never run. It
// is FNV-1a taken eight bytes at a time with an extra shift; leftover bytes go in singly, so 19
// bytes make two words and three single steps.
uint64_t Hash(const char* p, size_t size) {
  uint64_t h = 14695981039346656037ull;
  constexpr uint64_t kPrime = 1099511628211ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    // Copied because p may not be aligned for a 64-bit read.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * kPrime;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * kPrime;
  return h;
}

// The type decides how many bytes are overwritten, so callers name it for narrow fields: a plain
// 0xffff is an int and would spill into the two bytes after a 16-bit field. The caller must keep
// at plus the size inside the buffer.
template <class T>
void Put(std::vector<char>& b, size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}
// Copies the bytes out, so the offset needs no alignment; the caller must keep the read inside the
// buffer.
template <class T>
T Get(const std::vector<char>& b, size_t at) {
  T v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

class NavCache : public PrivateNavCacheTest {
 protected:
  NavCache() : PrivateNavCacheTest("navcache2") {}
  // A file that cannot be opened gives an empty vector, which the size check in the test then
  // catches.
  static std::vector<char> Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Write(const std::string& file, const std::vector<char>& b) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(b.data(), static_cast<std::streamsize>(b.size()));
  }
  // Changes the first tile's bytes and gives it a matching checksum.
  static void EditTile(std::vector<char>& b, const std::function<void(std::vector<char>&, size_t)>& edit) {
    const size_t data = kFirstTile + kTileData;
    // The size comes from the tile's entry, outside the data handed to edit. The checksum is
    // worked out after the edit and covers the data alone.
    const auto size = Get<uint32_t>(b, kFirstTile + 8);
    edit(b, data);
    Put(b, kFirstTile + kTileHash, Hash(b.data() + data, size));
  }

};

TEST_F(NavCache, AnythingThatDoesNotAddUpIsBakedAgain) {
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
  const std::string file = rt::NavMesh::lastBuild().cacheFile;
  const uint64_t baked = rt::NavMesh::DataHash();
  const std::vector<char> good = Read(file);
  // Makes sure the first tile's header is there before the cases write to fixed offsets.
  ASSERT_GT(good.size(), kFirstTile + kTileData + kMeshHeader);

  const float nan = std::nanf("");
  const struct {
    const char* what;
    std::function<void(std::vector<char>&)> damage;
  } cases[] = {
      {"tiny tile size", [](auto& b) { Put(b, kTileWorld, 0.001f); }},
      {"origin moved", [](auto& b) { Put(b, kOrigin, Get<float>(b, kOrigin) + 3.0f); }},
      {"origin NaN", [nan](auto& b) { Put(b, kOrigin + 8, nan); }},
      {"tiles across INT_MAX", [](auto& b) { Put(b, kTilesX, INT_MAX); }},
      {"one tile row more", [](auto& b) { Put(b, kTilesZ, Get<int32_t>(b, kTilesZ) + 1); }},
      {"polygon corner past the vertices",
       [](auto& b) {
         EditTile(b, [](auto& t, size_t at) {
           const auto verts = Get<int32_t>(t, at + kVertCount);
           // A vertex takes 12 bytes, so with 10 vertices the polygons begin at 100 + 120 = 220
           // and the first corner index sits at 224.
           Put<uint16_t>(t, at + kMeshHeader + 12 * verts + kPolyVerts, 0xffff);
         });
       }},
      {"neighbour past the polygons",
       [](auto& b) {
         EditTile(b, [](auto& t, size_t at) {
           const auto verts = Get<int32_t>(t, at + kVertCount);
           // Detour uses the top bit of a neighbour entry for links to other tiles. 0x7fff leaves
           // it clear, so this is read as a polygon in the same tile, with a number far too high.
           Put<uint16_t>(t, at + kMeshHeader + 12 * verts + kPolyNeis, 0x7fff);
         });
       }},
      {"vertex count that overruns the tile",
       [](auto& b) {
         EditTile(b, [](auto& t, size_t at) { Put(t, at + kVertCount, Get<int32_t>(t, at + kVertCount) + 1000); });
       }},
      {"vertex NaN", [nan](auto& b) { EditTile(b, [nan](auto& t, size_t at) { Put(t, at + kMeshHeader, nan); }); }},
      {"detail triangles with no outline",
       [](auto& b) {
         EditTile(b, [](auto& t, size_t at) {
           // Reads one of the counts in the tile's header by its offset.
           const auto i = [&](size_t field) { return static_cast<size_t>(Get<int32_t>(t, at + field)); };
           // Header, vertices, polygons, links, detail meshes, detail vertices: then the triangles.
           const size_t tris = at + kMeshHeader + 12 * i(kVertCount) + kPolySize * i(24) + 12 * i(32) +
                               12 * i(36) + 12 * i(40);
           // A detail triangle is four bytes: three corners and the flags that mark its outer
           // edges. Clearing the fourth in each leaves a tile whose indices are still in range but
           // whose outlines are gone.
           for (size_t k = 0; k < i(44); ++k) Put<uint8_t>(t, tris + 4 * k + 3, 0);
         });
       }},
      {"second polygon's corner count",
       [](auto& b) {
         EditTile(b, [](auto& t, size_t at) {
           const auto verts = Get<int32_t>(t, at + kVertCount);
           // The count is at byte 30 of a polygon, and adding one polygon size picks the second. A
           // Detour polygon has room for six corners, so 200 would run far past them.
           Put<uint8_t>(t, at + kMeshHeader + 12 * verts + kPolySize + 30, 200);
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the undamaged bytes, so the damages do not add up.
    std::vector<char> b = good;
    c.damage(b);
    // Guards the case itself: an edit that wrote the value already there would test nothing.
    ASSERT_NE(b, good);
    Write(file, b);
    rt::NavMesh::Clear();
    ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
    EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Baked);
    EXPECT_EQ(rt::NavMesh::DataHash(), baked);
    // The new bake must write the same bytes again, not merely give a mesh with the same hash.
    EXPECT_EQ(Read(file), good) << "rewritten";
  }

  // Walkers walk on what was baked again.
  rt::NavAgent* a = MakeAgent("Walker", {-150, 0, -150});
  Frames(1);
  a->SetDestination({-120, Ground(-120, -150), -150});
  // Ten seconds for a walk of 30, so the limit tests the mesh and not the agent's speed.
  Frames(600);
  EXPECT_LT(Flat(a->transform().position(), {-120, 0, -150}), 2.0f);
}

}  // namespace
