/*
 * Checks how the navigation mesh is built, cached and rebuilt. Build reports where its mesh came
 * from: freshly baked, loaded from a cache file, or still in memory; a hash of the data shows
 * whether two meshes are the same. Clear drops the mesh in memory, so the tests call it whenever
 * the next build has to bake or read the file. The last two tests look at the mesh itself: which
 * surfaces it leaves out, and that input with nothing to walk on gives none.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "NavFixture.h"

namespace {

namespace fs = std::filesystem;

class NavBake : public PrivateNavCacheTest {
 protected:
  NavBake() : PrivateNavCacheTest("navcache") {}
};

TEST_F(NavBake, BakeIsDeterministic) {
  // With false as the third argument the build stays away from the cache, so the second one has to
  // bake again and cannot simply load the first result.
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings(), false));
  const uint64_t first = rt::NavMesh::DataHash();
  EXPECT_GT(rt::NavMesh::lastBuild().polygons, 0);
  // Without this the second build could keep the mesh it has, and equal hashes would prove
  // nothing.
  rt::NavMesh::Clear();
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings(), false));
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Baked);
  EXPECT_EQ(rt::NavMesh::DataHash(), first);
}

TEST_F(NavBake, SecondBuildUsesTheCacheKeyedByGeometryAndSettings) {
  EXPECT_EQ(rt::NavMesh::CacheDirectory(), (dir_ / "savanna").string());
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Baked);
  const uint64_t baked = rt::NavMesh::DataHash();
  const std::string file = rt::NavMesh::lastBuild().cacheFile;
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::path(file).parent_path(), dir_ / "savanna");

  // The same build again keeps the mesh it has.
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Memory);
  // A fresh start loads the file.
  rt::NavMesh::Clear();
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Cache);
  EXPECT_EQ(rt::NavMesh::DataHash(), baked);

  // Other settings or other geometry are other keys.
  rt::NavMeshSettings wide = Settings();
  // The settings are part of the key too: with the same geometry, a wider agent must get a file of
  // its own.
  wide.agentRadius = 1.5f;
  rt::NavMesh::Clear();
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), wide));
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Baked);
  EXPECT_NE(rt::NavMesh::lastBuild().cacheFile, file);
  rt::NavMeshGeometry moved = Geometry();
  // Shifting a single coordinate is enough to give another key. Only the keys are compared, so
  // nothing is baked for this one.
  moved.vertices[1] += 0.5f;
  EXPECT_NE(rt::NavMesh::CacheKey(moved, Settings()), rt::NavMesh::CacheKey(Geometry(), Settings()));
}

TEST_F(NavBake, DamagedCacheFileIsIgnoredAndRebuilt) {
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
  const std::string file = rt::NavMesh::lastBuild().cacheFile;
  const uint64_t baked = rt::NavMesh::DataHash();
  const auto size = fs::file_size(file);
  enum class Damage { FlipByte, Truncate, Empty, Garbage };
  // Each round damages the file that the round before had rewritten, so size still holds at the
  // start of each.
  for (Damage d : {Damage::FlipByte, Damage::Truncate, Damage::Empty, Damage::Garbage}) {
    SCOPED_TRACE(static_cast<int>(d));
    switch (d) {
      case Damage::FlipByte: {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(static_cast<std::streamoff>(size / 2));
        char c = 0;
        f.read(&c, 1);
        // Reading moved the position on by one, and a file stream needs a seek between reading and
        // writing anyway. The changed byte goes back where it came from.
        f.seekp(static_cast<std::streamoff>(size / 2));
        // XOR with a value other than zero changes the byte whatever it was.
        c = static_cast<char>(c ^ 0x5a);
        f.write(&c, 1);
        break;
      }
      case Damage::Truncate: fs::resize_file(file, size - 7); break;
      case Damage::Empty: fs::resize_file(file, 0); break;
      case Damage::Garbage: std::ofstream(file, std::ios::binary | std::ios::trunc) << "SVNM not a mesh"; break;
    }
    // With the mesh still in memory the build would not look at the damaged file at all.
    rt::NavMesh::Clear();
    ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
    EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Baked);
    EXPECT_EQ(rt::NavMesh::DataHash(), baked);
    EXPECT_EQ(fs::file_size(file), size) << "rewritten";
  }
  rt::NavMesh::Clear();
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings()));
  // The counterpart to the loop: the rewritten file is accepted, so the bakes above came from the
  // damage and not from a cache that is never used.
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Cache);
}

TEST_F(NavBake, SteepFacesAndBlockedAreasAreNotWalked) {
  ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings(), false));
  rt::Vec3 out;
  // Under the water: the nearest mesh point is on the shore.
  ASSERT_TRUE(rt::NavMesh::SamplePosition({0, Ground(0, 0), 0}, 60, out));
  EXPECT_GT(Flat(out, {0, 0, 0}), kHoleRadius - 6);
  EXPECT_FALSE(rt::NavMesh::SamplePosition({0, Ground(0, 0), 0}, 10, out));
  // A wall, steeper than the limit, standing on the plain, takes nobody on its faces.
  rt::NavMeshGeometry g = Geometry();
  // The box is given by its centre and half sizes: 5 up with a half height of 5 stands it on the
  // ground with its top 10 above. It is 2 thick and 40 long.
  g.AddBox({120, Ground(120, 120) + 5, 120}, {1, 5, 20}, 30, false);
  ASSERT_TRUE(rt::NavMesh::Build(g, Settings(), false));
  // Asked from the height of the wall's top. A mesh up there would be the nearest; the reach of 14
  // still gets down to the plain beside the wall.
  ASSERT_TRUE(rt::NavMesh::SamplePosition({120, Ground(120, 120) + 10, 120}, 14, out));
  EXPECT_LT(out.y, Ground(120, 120) + 2) << "not on the wall's top";
  EXPECT_GT(Flat(out, {120, 0, 120}), 1.0f);
}

TEST_F(NavBake, NothingWalkableGivesNoMesh) {
  rt::NavMeshGeometry g;
  int a = g.AddVertex({0, 0, 0}), b = g.AddVertex({0, 0, 10}), c = g.AddVertex({10, 0, 0});
  // The triangle is flat and faces up, so slope cannot rule it out; the blocked mark alone must.
  g.AddTriangle(a, b, c, rt::NavMeshGeometry::kBlocked);
  EXPECT_FALSE(rt::NavMesh::Build(g, Settings(), false));
  EXPECT_FALSE(rt::NavMesh::IsReady());
  // Geometry with no triangles fails in the same way, without a crash.
  EXPECT_FALSE(rt::NavMesh::Build(rt::NavMeshGeometry{}, Settings(), false));
}

}  // namespace
