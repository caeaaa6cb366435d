// Mesh building: closed primitives face outward, patterns and bounds hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "math/Quat.h"
#include "render/mesh/MeshBuilder.h"
#include "render/mesh/MeshIndex.h"
#include "render/world/Landscape.h"

namespace app {
namespace {

using rt::Vec3;

Vec3 Pos(const Vertex& v) { return {v.px, v.py, v.pz}; }
Vec3 Nrm(const Vertex& v) { return {v.nx, v.ny, v.nz}; }

// The centre must lie inside the shape, because outward is judged from it. The name becomes part
// of the test's name, so keep it to letters, digits and underscores.
struct Closed {
  std::string name;
  Vec3 center;
  std::function<void(MeshBuilder&)> build;
  size_t triangles;  // 0: do not check
};

class ClosedShapes : public ::testing::TestWithParam<Closed> {};

// Every face of a closed convex shape points away from its centre, and the
// stored normal agrees with the winding (clockwise seen from outside).
TEST_P(ClosedShapes, FacesPointOutwardAndMatchTheirWinding) {
  // The builder writes into m, so m is declared first and outlives it.
  MeshData m;
  MeshBuilder b(m);
  GetParam().build(b);
  ASSERT_GT(m.TriangleCount(), 0u);
  if (GetParam().triangles) {
    EXPECT_EQ(m.TriangleCount(), GetParam().triangles);
  }
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    // Vertices are not shared here: triangle t owns the three starting at t * 3.
    const Vertex* v = &m.vertices[t * 3];
    Vec3 a = Pos(v[0]), bb = Pos(v[1]), c = Pos(v[2]);
    Vec3 n = Nrm(v[0]);
    Vec3 centroid = (a + bb + c) / 3.0f;
    // Works only for convex shapes, where the line from the centre to a face's middle leaves
    // through its outer side.
    EXPECT_GT(rt::Dot(n, centroid - GetParam().center), 0.0f) << "triangle " << t;
    // Corner order and stored normal are separate data, so a face can have a correct normal and
    // still be wound backwards. This ties the two together.
    EXPECT_GT(rt::Dot(rt::Cross(bb - a, c - a), n), 0.0f) << "triangle " << t;
    EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
  }
}

// The counts follow from the shapes. A box has 6 faces of 2 triangles. An ellipsoid of 4 bands and
// 6 segments has 2 per cell, less one per segment at each pole: 6 * 6 = 36. A tube of 5 sides has
// 2 per side and one per side in each cap: 20. The cone keeps one per side and one per side in its
// base: 12.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedShapes,
    ::testing::Values(
        Closed{"box", {1, 2, 3}, [](MeshBuilder& b) { b.Box({1, 2, 3}, {0.5f, 1, 2}, rt::Quat::Euler(10, 30, 5)); }, 12},
        Closed{"ellipsoid", {0, 1, 0},
               [](MeshBuilder& b) { b.Ellipsoid({0, 1, 0}, {1, 0.5f, 2}, rt::Quat::Identity(), 4, 6); }, 6 * (2 * 4 - 2)},
        Closed{"tube", {0, 1, 0}, [](MeshBuilder& b) { b.Tube({0, 0, 0}, {0, 2, 0}, 0.5f, 0.3f, 5); }, 5 * 4},
        // A cone's tip collapses the top ring: those faces are dropped, not drawn degenerate.
        Closed{"cone", {0, 0.75f, 0}, [](MeshBuilder& b) { b.Tube({0, 0, 0}, {0, 3, 0}, 0.5f, 0.0f, 6); }, 6 * 2}),
    [](const auto& info) { return info.param.name; });

TEST(MeshBuilder, BoundsOfARotatedBoxAreItsCorners) {
  MeshData m;
  MeshBuilder b(m);
  // The box takes half extents, so {1, 2, 3} reaches from -1 to 1 in x before turning and from -3
  // to 3 after.
  b.Box({0, 0, 0}, {1, 2, 3}, rt::Quat::Euler(0, 90, 0));
  Vec3 lo, hi;
  ASSERT_TRUE(m.Bounds(lo, hi));
  // A quarter turn about Y swaps the X and Z extents.
  EXPECT_NEAR(hi.x, 3, 1e-4f);
  EXPECT_NEAR(hi.y, 2, 1e-4f);
  EXPECT_NEAR(hi.z, 1, 1e-4f);
  EXPECT_NEAR(lo.x, -3, 1e-4f);
  // An empty mesh has no bounds and says so through the return value.
  EXPECT_FALSE(MeshData{}.Bounds(lo, hi));
}

TEST(MeshBuilder, PaintAndBoneApplyPerTriangle) {
  MeshData m;
  MeshBuilder b(m);
  // Bone, colour and paint are set before the box because they apply to what is added afterwards.
  b.SetBone(7);
  b.SetColor(Rgb(10, 20, 30));
  // Triangles above y = 0 are painted red.
  b.SetPaint([](Vec3 c, Rgba8 base) { return c.y > 0 ? Rgb(255, 0, 0) : base; });
  b.Box({0, 0, 0}, {1, 1, 1});
  // The box is centred on y = 0, so its top is painted and its bottom keeps the base colour; both
  // counts must come out above zero.
  int red = 0, plain = 0;
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vertex& v = m.vertices[t * 3];
    EXPECT_EQ(v.bone, 7.0f);
    // All three corners of a face share its colour: the look stays faceted.
    EXPECT_EQ(m.vertices[t * 3 + 1].color, v.color);
    EXPECT_EQ(m.vertices[t * 3 + 2].color, v.color);
    (v.color == Rgb(255, 0, 0) ? red : plain)++;
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(plain, 0);
}

TEST(MeshBuilder, PanelsAreTwoSidedAndBladesKeepPerVertexBones) {
  MeshData m;
  MeshBuilder b(m);
  // A panel is two triangles for the front and two for the back. Vertex 6 opens the third
  // triangle, so its normal must oppose that of vertex 0.
  b.Panel({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  ASSERT_EQ(m.TriangleCount(), 4u);
  EXPECT_LT(rt::Dot(Nrm(m.vertices[0]), Nrm(m.vertices[6])), -0.99f);
  b.Blade({0, 0, 0}, {0, 1, 0}, {0.1f, 0, 0}, 0, 1, 0);
  ASSERT_EQ(m.TriangleCount(), 5u);
  // The four panel triangles fill vertices 0 to 11, which puts the blade's corners at 12 to 14.
  // The blade's bones are passed one per corner.
  EXPECT_EQ(m.vertices[12].bone, 0.0f);
  EXPECT_EQ(m.vertices[13].bone, 1.0f);
}

TEST(Colors, ShadeMixAndConversionClamp) {
  // Doubling 200 gives 400, which stops at 255, while alpha stays 77 because shading leaves it
  // alone.
  EXPECT_EQ(Shade(Rgb(200, 100, 50, 77), 2.0f), Rgb(255, 200, 100, 77));
  EXPECT_EQ(Mix(Rgb(0, 0, 0), Rgb(200, 100, 50), 0.5f), Rgb(100, 50, 25));
  // A mix factor of 7 acts as 1 and gives the second colour.
  EXPECT_EQ(Mix(Rgb(0, 0, 0), Rgb(200, 100, 50), 7.0f), Rgb(200, 100, 50));
  // 1.5 and -1 are held to 255 and 0, and 0.5 becomes 127.5, which rounds up to 128.
  EXPECT_EQ(ToRgba8({1.5f, -1, 0.5f, 1}), Rgb(255, 0, 128));
}

struct FaceLitCase {
  std::string name;
  std::function<void(MeshData&)> build;
  bool onePlane;  // every face in one plane: nothing needs a copy
};

class FaceLit : public ::testing::TestWithParam<FaceLitCase> {};

// Indexed for per-face light, a mesh keeps every triangle with its corners,
// colours, bones and winding (the corners only turn round), each triangle's
// last corner carries that face's normal, and corners are still shared.
TEST_P(FaceLit, LastCornerCarriesTheFaceNormalAndTrianglesKeepTheirShape) {
  MeshData m;
  GetParam().build(m);
  ASSERT_GT(m.TriangleCount(), 0u);
  IndexedMesh faceLit, shared;
  IndexMeshFaceLit(m, faceLit);
  // The plainly indexed mesh is only a yardstick for how many vertices sharing can save.
  IndexMesh(m, shared);
  ASSERT_EQ(faceLit.TriangleCount(), m.TriangleCount());
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vertex* in = &m.vertices[t * 3];
    const Vertex* out[3];
    for (int k = 0; k < 3; ++k) {
      // Triangles are compared at the same position in both meshes, so indexing must keep their
      // order as well as their shape.
      const uint32_t i = faceLit.indices[t * 3 + static_cast<size_t>(k)];
      ASSERT_LT(i, faceLit.vertices.size());
      out[k] = &faceLit.vertices[i];
    }
    // Which input corner came out first.
    int turn = -1;
    // For input corners A, B, C the output B, C, A gives turn 1. The mirrored A, C, B matches no
    // turn and leaves -1, which fails below. Positions are compared exactly, as indexing must not
    // move them.
    for (int r = 0; r < 3; ++r)
      if (Pos(*out[0]) == Pos(in[r]) && Pos(*out[1]) == Pos(in[(r + 1) % 3]) && Pos(*out[2]) == Pos(in[(r + 2) % 3]))
        turn = r;
    ASSERT_GE(turn, 0) << "triangle " << t << " lost its corners or its winding";
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(out[k]->color, in[(turn + k) % 3].color) << "triangle " << t;
      EXPECT_EQ(out[k]->bone, in[(turn + k) % 3].bone) << "triangle " << t;
    }
    // The expected normal comes from the input's corners, not its stored normals. The limit of
    // 0.9999 allows less than one degree between them.
    Vec3 face = rt::Cross(Pos(in[1]) - Pos(in[0]), Pos(in[2]) - Pos(in[0])).Normalized();
    EXPECT_GT(rt::Dot(Nrm(*out[2]), face), 0.9999f) << "triangle " << t;
  }
  // Giving faces their own last corner may cost copies, but at most twice the shared count and no
  // more than the unindexed mesh had.
  EXPECT_LE(faceLit.vertices.size(), std::min(2 * shared.vertices.size(), m.vertices.size()));
  if (GetParam().onePlane) {
    EXPECT_EQ(faceLit.vertices.size(), shared.vertices.size());
  }
}

// Heights are stored row by row, with x running fastest. The two waves differ in length and size,
// so neighbouring faces tilt differently and need different normals.
std::vector<float> Hills(int res) {
  std::vector<float> h(static_cast<size_t>(res * res));
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) h[static_cast<size_t>(z * res + x)] = std::sin(x * 0.7f) * 1.5f + std::cos(z * 0.45f) * 2.0f;
  return h;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, FaceLit,
    ::testing::Values(
        FaceLitCase{"hillyGround",
                    [](MeshData& m) {
                      static const std::vector<float> h = Hills(9);
                      // The grid takes a bare pointer to the heights, so they must outlive the
                      // build and hold 9 * 9 values, matching its first field.
                      HeightGrid g{9, 16, 16, {0, 0, 0}, h.data()};
                      BuildTerrain(g, TerrainStyle{}, m);
                    },
                    false},
        FaceLitCase{"flatGround",
                    [](MeshData& m) {
                      // 81 equal heights make a level 9 by 9 grid, the case where one normal
                      // serves all faces.
                      static const std::vector<float> h(81, 2.0f);
                      HeightGrid g{9, 16, 16, {0, 0, 0}, h.data()};
                      BuildTerrain(g, TerrainStyle{}, m);
                    },
                    true},
        FaceLitCase{"tree",
                    [](MeshData& m) {
                      MeshBuilder b(m);
                      AddTree(b, TreeDesc{}, 7);
                      // A second, different tree goes into the same mesh, so indexing also meets
                      // separate objects.
                      AddTree(b, TreeDesc{true, {9, 0, 2}}, 8);
                    },
                    false},
        FaceLitCase{"grass",
                    [](MeshData& m) {
                      MeshBuilder b(m);
                      for (int i = 0; i < 6; ++i) AddProp(b, PropKind::Grass, {static_cast<float>(i), 0, 0}, 1, 40u + i);
                    },
                    false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace app
