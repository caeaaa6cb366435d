// Navigation on the savanna: the bake, the cache load, a crowd of 300 walking
// agents, and a frame with 300 agents and 300 bodies together.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/Content.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "nav/NavAgent.h"
#include "nav/NavMesh.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "physics/TerrainCollider.h"
#include "random/Rng.h"
#include "scenes/World.h"
#include "scenes/WorldGen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The config stays beside the data made from it, because the navigation geometry and the bake
// settings are taken from the same one.
struct WorldInput {
  game::WorldConfig config;
  std::shared_ptr<const game::WorldData> data;
};

// Built on the first call and shared by the benchmarks after that, so reading the world is paid
// once, outside their timed loops.
const WorldInput& Input() {
  static WorldInput in = [] {
    namespace fs = std::filesystem;
    const fs::path cache = fs::temp_directory_path() / "savanna-bench-cache";
    // Points the cache at a temporary directory, replacing any value already set, so the
    // benchmarks stay out of the user's own cache. It has to come before the world is first read.
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    WorldInput w;
    w.data = game::WorldDataFor(rt::Content::Read(game::kWorldFile), w.config);
    return w;
  }();
  return in;
}

// Leaves the world's mesh loaded, so call it before making agents.
void EnsureMesh() {
  const auto& in = Input();
  rt::NavMesh::Clear();  // through the cache, so the file is there
  rt::NavMesh::Build(game::WorldNavGeometry(*in.data, in.config), in.config.nav);
}

void BM_WorldGenerate(benchmark::State& state) {
  const auto& in = Input();
  // Calls the generator directly instead of WorldDataFor, so each pass does the whole work.
  for (auto _ : state) benchmark::DoNotOptimize(game::GenerateWorld(in.config));
}
BENCHMARK(BM_WorldGenerate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavBake_World(benchmark::State& state) {
  const auto& in = Input();
  // Made once outside the loop: only the bake is timed here, while the cache benchmark below
  // builds its geometry inside the loop.
  const rt::NavMeshGeometry g = game::WorldNavGeometry(*in.data, in.config);
  for (auto _ : state) {
    rt::NavMesh::Clear();
    // The last argument keeps this build off the cache, which EnsureMesh's call goes through by
    // default; otherwise later passes would time a file load.
    rt::NavMesh::Build(g, in.config.nav, false);
  }
  state.counters["tiles"] = rt::NavMesh::lastBuild().tiles;
  state.counters["polygons"] = rt::NavMesh::lastBuild().polygons;
  state.counters["triangles"] = g.triangleCount();
}
BENCHMARK(BM_NavBake_World)->Unit(benchmark::kMillisecond)->Iterations(2);

// What a new process pays for the mesh: the geometry, its key, the file.
void BM_NavCacheLoad_World(benchmark::State& state) {
  const auto& in = Input();
  EnsureMesh();  // the file exists
  for (auto _ : state) {
    rt::NavMesh::Clear();
    rt::NavMesh::Build(game::WorldNavGeometry(*in.data, in.config), in.config.nav);
    // A bake in place of a load would give a wrong but plausible time, so the run is reported as
    // an error instead.
    if (rt::NavMesh::lastBuild().source != rt::NavMesh::Source::Cache) state.SkipWithError("not from the cache");
  }
}
BENCHMARK(BM_NavCacheLoad_World)->Unit(benchmark::kMillisecond)->Iterations(10);

// Walkers that pick a new goal 40 to 120 m away when they get there.
struct Wanderer : rt::Behaviour {
  // Must be set before the first frame, as OnFrame uses it without a check; MakeCrowd does so
  // right after adding the component.
  rt::NavAgent* agent = nullptr;
  // One generator per walker, so its goals don't depend on the order in which the others pick
  // theirs.
  rt::Rng rng;
  void Pick() {
    const rt::Vec3 p = transform().position();
    const float a = rng.Range(0.0f, 6.2831853f), d = rng.Range(40.0f, 120.0f);
    // Goals are held inside the map: from x = 300, a pick 100 m along +x gives 400 and becomes
    // 340. Near the edge a goal can therefore be closer than 40 m.
    agent->SetDestination({std::clamp(p.x + d * std::cos(a), -340.0f, 340.0f), p.y,
                           std::clamp(p.z + d * std::sin(a), -340.0f, 340.0f)});
  }
  void OnFrame() override {
    // While a path is still being worked out the goal is left alone, so a request isn't replaced
    // before it is answered.
    if (!agent->pathPending() && agent->remainingDistance() < 1.0f) Pick();
  }
};

std::vector<rt::NavAgent*> MakeCrowd(int n) {
  const auto& in = Input();
  std::vector<rt::NavAgent*> out;
  rt::Rng rng(21);
  for (int i = 0; i < n; ++i) {
    rt::Vec3 p;
    // Draws again until the spot isn't under water. The number of draws varies, but the fixed seed
    // still gives the same crowd each time.
    do {
      p = {rng.Range(-200.0f, 200.0f), 0, rng.Range(-200.0f, 200.0f)};
    } while (in.data->UnderWater(p.x, p.z, -0.5f));
    p.y = in.data->GroundHeight(p.x, p.z);
    auto* o = rt::SceneObject::Create("Walker");
    o->transform().SetPosition(p);
    auto* a = o->AddComponent<rt::NavAgent>();
    a->speed = 4;
    a->radius = 0.5f;
    auto* w = o->AddComponent<Wanderer>();
    w->agent = a;
    w->rng.Seed(static_cast<uint32_t>(i + 1));
    out.push_back(a);
  }
  return out;
}

void BM_CrowdUpdate_300Agents(benchmark::State& state) {
  rt::Engine::Reset();
  EnsureMesh();
  rt::Time::SetFixedDeltaTime(0);  // no physics steps: the frame is the crowd
  auto crowd = MakeCrowd(300);
  // 120 frames are two seconds, in which the first paths are found and the walkers get up to
  // speed.
  for (int i = 0; i < 120; ++i) rt::Engine::Get().Tick(kFrame);
  for (auto _ : state) rt::Engine::Get().Tick(kFrame);
  double moving = 0;
  // Counts walkers faster than 0.5 against a set speed of 4, to show that the timed crowd was
  // really walking.
  for (auto* a : crowd) moving += a->velocity().Length() > 0.5f;
  state.counters["moving"] = moving;
  // An inverted rate is time per item: a frame of 600 us over 300 agents reads as 2 us.
  state.counters["perAgent_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 300.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  rt::Engine::Reset();
}
BENCHMARK(BM_CrowdUpdate_300Agents)->Unit(benchmark::kMicrosecond);

// A game frame's simulation: 300 walking agents and 300 bodies on the ground.
void BM_Frame_300Agents_300Bodies(benchmark::State& state) {
  // Unlike the crowd benchmark, this one doesn't set the fixed time step to 0, because physics
  // steps are part of what it measures.
  rt::Engine::Reset();
  EnsureMesh();
  const auto& in = Input();
  auto* t = rt::SceneObject::Create("Terrain");
  t->transform().SetPosition({in.data->minX, 0, in.data->minZ});
  auto* terrain = t->AddComponent<rt::TerrainCollider>();
  terrain->isStatic = true;
  terrain->SetHeights(in.data->resolution, in.data->sizeX, in.data->sizeZ, in.data->heights);
  auto crowd = MakeCrowd(300);
  rt::Rng rng(5);
  // These are objects of their own: the walkers carry no body or collider, so the crowd and the
  // physics load add up.
  std::vector<rt::RigidBody*> bodies;
  for (int i = 0; i < 300; ++i) {
    const float x = rng.Range(-120.0f, 120.0f), z = rng.Range(-120.0f, 120.0f);
    auto* o = rt::SceneObject::Create("Body");
    o->transform().SetPosition({x, in.data->GroundHeight(x, z) + 0.05f, z});
    auto* cap = o->AddComponent<rt::CapsuleCollider>();
    cap->center = {0, 1, 0};
    auto* rb = o->AddComponent<rt::RigidBody>();
    rb->SetFreezeRotation(true);
    bodies.push_back(rb);
  }
  int frame = 0;
  auto steer = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) {
      // Using the index as the starting angle in radians spreads the bodies over all directions
      // without storing a heading for each.
      const float a = static_cast<float>(i) + static_cast<float>(frame) * 0.01f;
      rt::Vec3 v = bodies[i]->velocity();
      bodies[i]->SetVelocity({2 * std::cos(a), v.y, 2 * std::sin(a)});
    }
    ++frame;
  };
  // The same two seconds of warm-up, steered as in the timed loop so the bodies are already moving
  // when it starts.
  for (int i = 0; i < 120; ++i) {
    steer();
    rt::Engine::Get().Tick(kFrame);
  }
  for (auto _ : state) {
    steer();
    rt::Engine::Get().Tick(kFrame);
  }
  rt::Engine::Reset();
}
BENCHMARK(BM_Frame_300Agents_300Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
