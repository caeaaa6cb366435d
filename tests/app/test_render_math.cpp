// The renderer's arithmetic: camera matrices, culling, terrain and water
// meshes, particles and trails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "camera/CameraPose.h"
#include "camera/Projection.h"
#include "render/Frustum.h"
#include "render/Mat4.h"
#include "render/fx/GroundPatch.h"
#include "render/fx/Particles.h"
#include "render/fx/Trail.h"
#include "render/world/Landscape.h"

namespace app {
namespace {

using rt::Quat;
using rt::Vec3;

Vec3 Ndc(const Mat4& vp, Vec3 p) {
  rt::Vec4 c = vp.Transform4(p);
  return {c.x / c.w, c.y / c.w, c.z / c.w};
}

TEST(GroundPatch, LiesOnTheSlopeUnderIt) {
  // Planes (the patch's corners must lie on them) and a ridge under its middle.
  const struct {
    const char* what;
    float (*height)(float, float);
  } grounds[] = {
      {"flat", [](float, float) { return 2.0f; }},
      {"rising east", [](float x, float) { return 0.5f * x; }},
      {"rising north-west", [](float x, float z) { return 1.0f - 0.3f * x + 0.4f * z; }},
  };
  for (const auto& g : grounds) {
    rt::Vec3 centre{3, g.height(3, 5), 5}, right{0.6f, 0, 0.2f}, ahead{-0.3f, 0, 0.9f};
    app::LayOnGround(centre, right, ahead, g.height);
    for (float a : {-1.0f, 1.0f})
      for (float b : {-1.0f, 1.0f}) {
        const rt::Vec3 corner = centre + right * a + ahead * b;
        EXPECT_NEAR(corner.y, g.height(corner.x, corner.z), 1e-4f) << g.what;
      }
  }
  // Never lowered below where the body stands.
  rt::Vec3 centre{0, 3, 0}, right{1, 0, 0}, ahead{0, 0, 1};
  app::LayOnGround(centre, right, ahead, [](float, float) { return 1.0f; });
  EXPECT_FLOAT_EQ(centre.y, 3);
}

TEST(CameraMatrices, AgreeWithTheRuntimesProjection) {
  rt::CameraPose pose;
  pose.position = {3, 4, -10};
  pose.rotation = Quat::Euler(15, 30, 0);
  pose.fieldOfView = 55;
  const rt::Vec2 screen{1280, 720};
  Mat4 vp = Mat4::Perspective(pose.fieldOfView, screen.x / screen.y, 0.3f, 900) * Mat4::View(pose.position, pose.rotation);
  // Points the runtime projects onto the screen land on the same pixels.
  for (Vec3 local : {Vec3{0, 0, 10}, Vec3{2, -1, 8}, Vec3{-3, 2, 20}}) {
    Vec3 world = pose.position + pose.rotation * local;
    Vec3 s = rt::WorldToScreen(pose, world, screen);
    Vec3 n = Ndc(vp, world);
    EXPECT_NEAR((n.x * 0.5f + 0.5f) * screen.x, s.x, 0.5f);
    EXPECT_NEAR((n.y * 0.5f + 0.5f) * screen.y, s.y, 0.5f);
    EXPECT_GT(n.z, -1.0f);
    EXPECT_LT(n.z, 1.0f);
  }
  // Nearer is smaller in depth.
  EXPECT_LT(Ndc(vp, pose.position + pose.forward() * 5).z, Ndc(vp, pose.position + pose.forward() * 50).z);
}

TEST(CameraMatrices, InverseUndoes) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
  Mat4 i = m.Inverse() * m;
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(i.m[k], (k % 5 == 0) ? 1.0f : 0.0f, 1e-5f);
}

TEST(Frustum, CullsWhatTheCameraCannotSee) {
  Mat4 vp = Mat4::Perspective(60, 16.0f / 9, 0.3f, 400) * Mat4::View({0, 2, 0}, Quat::Identity());
  Frustum f(vp);
  EXPECT_TRUE(f.Intersects({-1, 0, 9}, {1, 2, 11}));      // ahead
  EXPECT_FALSE(f.Intersects({-1, 0, -11}, {1, 2, -9}));   // behind
  EXPECT_FALSE(f.Intersects({-1, 0, 500}, {1, 2, 510}));  // beyond the far plane
  EXPECT_FALSE(f.Intersects({200, 0, 9}, {210, 2, 11}));  // far off to the side
  EXPECT_TRUE(f.Intersects({-500, -1, -500}, {500, 1, 500}));  // the ground around
}

class GroundGrid : public ::testing::Test {
 protected:
  // 5 x 5 samples, 4 m apart; a ramp rising along +X, a pond in one corner.
  void SetUp() override {
    for (int z = 0; z < 5; ++z)
      for (int x = 0; x < 5; ++x) {
        heights.push_back(static_cast<float>(x));
        levels.push_back(x == 0 && z == 0 ? 0.8f : kDryLevel);
      }
    grid.resolution = 5;
    grid.sizeX = grid.sizeZ = 16;
    grid.origin = {-8, 1, -8};
    grid.heights = heights.data();
  }
  std::vector<float> heights, levels;
  HeightGrid grid;
};

TEST_F(GroundGrid, SamplesMatchTheGridAndItsDiagonals) {
  EXPECT_FLOAT_EQ(grid.Sample(-8, -8), 1);
  EXPECT_FLOAT_EQ(grid.Sample(8, 8), 5);
  EXPECT_FLOAT_EQ(grid.Sample(-6, -7), 1.5f);  // halfway along a ramp cell
  EXPECT_FLOAT_EQ(grid.Sample(-100, 0), 1);     // edges extend
}

TEST_F(GroundGrid, TerrainIsTwoUpwardTrianglesPerCell) {
  MeshData m;
  BuildTerrain(grid, TerrainStyle{}, m);
  ASSERT_EQ(m.TriangleCount(), 4u * 4u * 2u);
  for (size_t t = 0; t < m.TriangleCount(); ++t) EXPECT_GT(m.vertices[t * 3].ny, 0.5f);
  // A coarser step covers the same ground with fewer triangles.
  MeshData coarse;
  TerrainStyle s;
  s.step = 2;
  BuildTerrain(grid, s, coarse);
  EXPECT_EQ(coarse.TriangleCount(), 2u * 2u * 2u);
  Vec3 lo, hi, clo, chi;
  m.Bounds(lo, hi);
  coarse.Bounds(clo, chi);
  EXPECT_EQ(lo, clo);
  EXPECT_EQ(hi, chi);
}

TEST_F(GroundGrid, WaterCoversOnlyWetCells) {
  MeshData w;
  BuildWater(grid, levels.data(), 0, 0, 4, 4, w);
  ASSERT_EQ(w.TriangleCount(), 2u);  // the one cell touching the wet corner
  for (const Vertex& v : w.vertices) EXPECT_FLOAT_EQ(v.py, 0.8f);
  MeshData none;
  BuildWater(grid, levels.data(), 2, 2, 4, 4, none);
  EXPECT_EQ(none.TriangleCount(), 0u);
}

TEST_F(GroundGrid, GrassStaysOnDryGroundInsideItsTile) {
  MeshData g;
  MeshBuilder b(g);
  GrassDesc patch{{0, 0, 0}, 7.0f, 40.0f, 0.6f, 3};
  AddGrassPatch(b, grid, levels.data(), patch, {-1e9f, -1e9f}, {0, 1e9f});
  ASSERT_GT(g.TriangleCount(), 0u);
  for (const Vertex& v : g.vertices) {
    if (v.bone > 0) continue;  // tips sway and lean
    EXPECT_LT(v.px, 0.5f);
  }
}

// The world cuts each tile's grass into parts at arbitrary lines: together
// the parts hold the same tufts as the whole patch, near and thinned alike.
TEST_F(GroundGrid, GrassCutIntoPartsKeepsEveryTuftOnce) {
  const GrassDesc patch{{0.3f, 0, -0.2f}, 7.0f, 40.0f, 0.6f, 11};
  const float cuts[] = {-1e9f, -2.5f, 1.0f / 3.0f, 1e9f};
  for (int every : {1, 2}) {
    MeshData whole, parts;
    MeshBuilder bw(whole), bp(parts);
    AddGrassPatch(bw, grid, levels.data(), patch, {-1e9f, -1e9f}, {1e9f, 1e9f}, every);
    for (int px = 0; px < 3; ++px)
      for (int pz = 0; pz < 3; ++pz)
        AddGrassPatch(bp, grid, levels.data(), patch, {cuts[px], cuts[pz]}, {cuts[px + 1], cuts[pz + 1]}, every);
    ASSERT_GT(whole.TriangleCount(), 0u);
    ASSERT_EQ(parts.TriangleCount(), whole.TriangleCount()) << "every " << every;
    auto key = [](const Vertex& v) { return std::tuple{v.px, v.py, v.pz, v.bone}; };
    std::vector<std::tuple<float, float, float, float>> a, c;
    for (const Vertex& v : whole.vertices) a.push_back(key(v));
    for (const Vertex& v : parts.vertices) c.push_back(key(v));
    std::sort(a.begin(), a.end());
    std::sort(c.begin(), c.end());
    EXPECT_EQ(a, c) << "every " << every;
  }
}

TEST(Particles, FireFlowsWhilePlayingAndFadesAfter) {
  ParticleSystem ps;
  Emitter& e = ps.Get(1, ClassifyFx("Fire"));
  e.position = {0, 1, 0};
  e.playing = true;
  for (int i = 0; i < 30; ++i) ps.Update(1.0f / 60, static_cast<float>(i) / 60);
  EXPECT_GT(ps.ParticleCount(), 20u);
  std::vector<Vertex> alpha, add;
  ps.Build({1, 0, 0}, {0, 1, 0}, alpha, add);
  EXPECT_TRUE(alpha.empty());
  EXPECT_EQ(add.size(), ps.ParticleCount() * 6);
  ps.Get(1, FxKind::Fire).playing = false;
  for (int i = 0; i < 120; ++i) ps.Update(1.0f / 60, 1 + static_cast<float>(i) / 60);
  EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST(Particles, BloodBurstsOnceWhenItStarts) {
  ParticleSystem ps;
  Emitter& e = ps.Get(2, ClassifyFx("Blood"));
  e.playing = true;
  ps.Update(0.001f, 0);
  size_t burst = ps.ParticleCount();
  EXPECT_GE(burst, 20u);
  ps.Update(0.001f, 0.001f);
  EXPECT_LT(ps.ParticleCount(), burst + 3);
}

// Emitters are pooled: one taken over by a new effect must start clean (no
// old particles, its start burst still due), and more effects than the room
// reserved must each keep their own particles.
TEST(Particles, APooledEmitterStartsCleanAndEffectsBeyondTheRoomStayApart) {
  ParticleSystem ps;
  ps.Reserve(2);
  Emitter& fire = ps.Get(7, FxKind::Fire);
  fire.playing = true;
  for (int i = 0; i < 10; ++i) ps.Update(1.0f / 60, static_cast<float>(i) / 60);
  ASSERT_GT(ps.ParticleCount(), 0u);
  fire.playing = false;
  for (int i = 0; i < 240; ++i) ps.Update(1.0f / 60, 1 + static_cast<float>(i) / 60);  // burnt out, then dropped
  EXPECT_EQ(ps.ParticleCount(), 0u);
  Emitter& blood = ps.Get(8, FxKind::Blood);
  EXPECT_TRUE(blood.particles.empty());
  EXPECT_FALSE(blood.wasPlaying);
  blood.playing = true;
  ps.Update(0.001f, 6);
  EXPECT_GE(ps.ParticleCount(), 20u);  // the kill's burst
  // Five effects at once in room for two: each emitter its own.
  for (uint64_t k = 20; k < 25; ++k) {
    Emitter& e = ps.Get(k, FxKind::Sparkle);
    e.position = {static_cast<float>(k), 0, 0};
    e.playing = true;
  }
  ps.Update(0.2f, 6.2f);
  for (uint64_t k = 20; k < 25; ++k) {
    const Emitter& e = ps.Get(k, FxKind::Sparkle);
    ASSERT_FALSE(e.particles.empty()) << k;
    for (const Particle& p : e.particles) EXPECT_NEAR(p.pos.x, static_cast<float>(k), 1.0f) << k;
  }
}

TEST(Trail, RibbonFollowsAndAgesOut) {
  Trail t;
  for (int i = 0; i < 10; ++i) t.Update({static_cast<float>(i), 1, 0}, true, static_cast<float>(i) * 0.02f);
  std::vector<Vertex> v;
  t.Build({0, 5, -10}, v);
  EXPECT_EQ(v.size(), (t.points() - 1) * 6);
  t.Update({10, 1, 0}, false, 5.0f);
  EXPECT_EQ(t.points(), 0u);
}

}  // namespace
}  // namespace app
