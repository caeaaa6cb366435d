#pragma once
// A 400 m test plain with rolling ground and a water hole of radius 40 m in the
// middle, baked once per test binary with coarse cells so it stays quick.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "core/SceneObject.h"
#include "nav/NavAgent.h"
#include "nav/NavMesh.h"

class NavTest : public EngineTest {
 protected:
  static constexpr float kHalf = 200.0f;
  static constexpr float kHoleRadius = 40.0f;
  static constexpr float kWaterLevel = 0.0f;

  static float Ground(float x, float z) {
    // A cone-shaped basin meeting the water level at the hole's rim, waves further out.
    float r = std::sqrt(x * x + z * z);
    float basin = r < 50 ? -10.0f * (1.0f - r / 50) : 0.0f;
    float wave = 1.5f * std::clamp((r - 50) / 50, 0.0f, 1.0f) * std::sin(x * 0.02f) * std::cos(z * 0.025f);
    return 2.0f + wave + basin;
  }

  static rt::NavMeshSettings Settings() {
    rt::NavMeshSettings s;
    s.cellSize = 1.0f;
    s.cellHeight = 0.25f;
    s.agentRadius = 0.5f;
    s.tileSize = 64;
    s.detailSampleDistance = 3;
    return s;
  }

  // Ground triangles every 5 m; those under water do not take walkers.
  static rt::NavMeshGeometry Geometry() {
    rt::NavMeshGeometry g;
    const int n = 81;
    const float step = 2 * kHalf / (n - 1);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        float wx = -kHalf + x * step, wz = -kHalf + z * step;
        g.AddVertex({wx, Ground(wx, wz), wz});
      }
    auto under = [&](int a, int b, int c) {
      return g.vertices[a * 3 + 1] < kWaterLevel && g.vertices[b * 3 + 1] < kWaterLevel &&
             g.vertices[c * 3 + 1] < kWaterLevel;
    };
    for (int z = 0; z + 1 < n; ++z)
      for (int x = 0; x + 1 < n; ++x) {
        int i = z * n + x;
        int t1[3] = {i, i + n, i + 1}, t2[3] = {i + 1, i + n, i + n + 1};
        for (auto* t : {t1, t2})
          g.AddTriangle(t[0], t[1], t[2],
                        under(t[0], t[1], t[2]) ? rt::NavMeshGeometry::kBlocked : rt::NavMeshGeometry::kWalkable);
      }
    return g;
  }

  static void SetUpTestSuite() { ASSERT_TRUE(rt::NavMesh::Build(Geometry(), Settings(), false)); }

  rt::NavAgent* MakeAgent(const char* name, rt::Vec3 at, float speed = 5.0f) {
    auto* obj = rt::SceneObject::Create(name);
    obj->transform().SetPosition({at.x, Ground(at.x, at.z), at.z});
    auto* a = obj->AddComponent<rt::NavAgent>();
    a->speed = speed;
    a->acceleration = 20;
    return a;
  }

  static float Flat(rt::Vec3 a, rt::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

// Bakes into a private cache directory (named by `stem`), restoring the
// environment and the shared test mesh after.
class PrivateNavCacheTest : public NavTest {
 protected:
  explicit PrivateNavCacheTest(const char* stem) : stem_(stem) {}
  void SetUp() override {
    NavTest::SetUp();
    const char* base = std::getenv("SAVANNA_TEST_TMP");
    dir_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
           (std::string(stem_) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old, hadOld_ = true;
    setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    rt::NavMesh::Clear();
  }
  void TearDown() override {
    if (hadOld_) setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(dir_);
    // Leave the shared test mesh in place for the other suites.
    rt::NavMesh::Build(Geometry(), Settings(), false);
    NavTest::TearDown();
  }
  std::filesystem::path dir_;

 private:
  const char* stem_;
  std::string saved_;
  bool hadOld_ = false;
};

