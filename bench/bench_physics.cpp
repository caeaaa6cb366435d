// Physics on the savanna's own ground: a step with a herd of capsule bodies
// walking among trigger volumes, and ray casts straight down.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/Content.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "physics/TerrainCollider.h"
#include "random/Rng.h"
#include "scene/SceneManager.h"
#include "scenes/World.h"

namespace {

// The world's terrain alone (no rocks or trees): the ground every body stands on.
rt::TerrainCollider* Ground(const game::WorldData& w) {
  auto* t = rt::SceneObject::Create("Terrain");
  t->tag = "Ground";
  // The heights are laid out from the world's minimum corner, so the terrain sits there to agree
  // with the world coordinates GroundHeight takes.
  t->transform().SetPosition({w.minX, 0, w.minZ});
  auto* c = t->AddComponent<rt::TerrainCollider>();
  c->isStatic = true;
  c->SetHeights(w.resolution, w.sizeX, w.sizeZ, w.heights);
  return c;
}

// Callers hold the returned pointer for the whole run, since the height lookups read from it.
std::shared_ptr<const game::WorldData> Data() {
  game::WorldConfig config;
  return game::WorldDataFor(rt::Content::Read(game::kWorldFile), config);
}

// The two vectors run in parallel: heading[i] is the starting angle, in radians, of bodies[i].
struct Herd {
  std::vector<rt::RigidBody*> bodies;
  std::vector<float> heading;
};

// 300 animals on a 200 m square around the middle, 100 trigger spheres among them.
Herd MakeHerd(const game::WorldData& w, int animals, int triggers) {
  Herd h;
  // A fixed seed gives every run the same layout. The order of draws matters too: an extra draw in
  // the first loop would move every later animal and all the trigger spheres.
  rt::Rng rng(11);
  for (int i = 0; i < animals; ++i) {
    const float x = rng.Range(-100.0f, 100.0f), z = rng.Range(-100.0f, 100.0f);
    auto* o = rt::SceneObject::Create("Animal");
    o->transform().SetPosition({x, w.GroundHeight(x, z) + 0.05f, z});
    auto* cap = o->AddComponent<rt::CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 1.8f;
    // Half the height, 1.8 / 2 = 0.9, so the capsule's foot is at the object's origin, which
    // starts 5 cm above the ground.
    cap->center = {0, 0.9f, 0};
    auto* rb = o->AddComponent<rt::RigidBody>();
    rb->SetMass(120);
    // Keeps the capsules upright; otherwise contacts could tip them over while they are pushed
    // along.
    rb->SetFreezeRotation(true);
    h.bodies.push_back(rb);
    h.heading.push_back(rng.Range(0.0f, 6.2831853f));
  }
  for (int i = 0; i < triggers; ++i) {
    const float x = rng.Range(-100.0f, 100.0f), z = rng.Range(-100.0f, 100.0f);
    auto* o = rt::SceneObject::Create("Zone");
    o->transform().SetPosition({x, w.GroundHeight(x, z) + 1, z});
    auto* s = o->AddComponent<rt::SphereCollider>();
    s->isTrigger = true;
    s->isStatic = true;
    s->radius = 4;
  }
  return h;
}

// Animals walk in slow circles, as game code steering them would keep them awake.
void Steer(Herd& h, int step) {
  for (size_t i = 0; i < h.bodies.size(); ++i) {
    // Turning 0.01 rad per 0.02 s step is 0.5 rad/s, so at 2.5 m/s an animal walks a circle of
    // about 5 m radius and closes it in some 628 steps.
    const float a = h.heading[i] + static_cast<float>(step) * 0.01f;
    rt::Vec3 v = h.bodies[i]->velocity();
    // The vertical speed is passed through unchanged, so falling and ground contact still act on
    // the body; only the horizontal part is steered.
    h.bodies[i]->SetVelocity({2.5f * std::cos(a), v.y, 2.5f * std::sin(a)});
  }
}

void BM_PhysicsStep_300Capsules_100Triggers(benchmark::State& state) {
  rt::Engine::Reset();
  auto data = Data();
  Ground(*data);
  Herd herd = MakeHerd(*data, 300, 100);
  auto& world = rt::PhysicsWorld::Get();
  // 100 steps of 0.02 s are two simulated seconds, kept out of the timing.
  for (int i = 0; i < 100; ++i) {  // settle on the ground
    Steer(herd, i);
    world.FixedStep(0.02f);
  }
  // Carries on from the settling loop's count, so the headings don't jump back at the first timed
  // step.
  int step = 100;
  for (auto _ : state) {
    Steer(herd, step++);
    world.FixedStep(0.02f);
  }
  // Read before the Reset below, while the world still has the herd in it.
  state.counters["bodies"] = static_cast<double>(world.stats().bodies);
  state.counters["triggerPairs"] = static_cast<double>(world.stats().triggerPairs);
  rt::Engine::Reset();
}
BENCHMARK(BM_PhysicsStep_300Capsules_100Triggers)->Unit(benchmark::kMicrosecond);

// The same herd as animals riding navigation agents: kinematic bodies moved by their transforms.
void BM_PhysicsStep_300KinematicCapsules_100Triggers(benchmark::State& state) {
  rt::Engine::Reset();
  auto data = Data();
  Ground(*data);
  Herd herd = MakeHerd(*data, 300, 100);
  for (auto* rb : herd.bodies) rb->SetIsKinematic(true);
  auto& world = rt::PhysicsWorld::Get();
  int step = 0;
  auto walk = [&] {
    for (size_t i = 0; i < herd.bodies.size(); ++i) {
      rt::Transform& t = herd.bodies[i]->transform();
      const float a = herd.heading[i] + static_cast<float>(step) * 0.01f;
      // 0.05 m per 0.02 s step is 2.5 m/s, the same pace Steer gives the dynamic herd, so the two
      // benchmarks compare.
      rt::Vec3 p = t.position() + rt::Vec3{0.05f * std::cos(a), 0, 0.05f * std::sin(a)};
      // Gravity doesn't move a kinematic body, so its height is taken from the ground at each new
      // position.
      p.y = data->GroundHeight(p.x, p.z);
      t.SetPosition(p);
    }
    ++step;
  };
  for (int i = 0; i < 20; ++i) {
    walk();
    world.FixedStep(0.02f);
  }
  for (auto _ : state) {
    walk();
    world.FixedStep(0.02f);
  }
  state.counters["triggerPairs"] = static_cast<double>(world.stats().triggerPairs);
  rt::Engine::Reset();
}
BENCHMARK(BM_PhysicsStep_300KinematicCapsules_100Triggers)->Unit(benchmark::kMicrosecond);

// The herd lying still: bodies at rest fall asleep.
void BM_PhysicsStep_300RestingCapsules_100Triggers(benchmark::State& state) {
  rt::Engine::Reset();
  auto data = Data();
  Ground(*data);
  Herd herd = MakeHerd(*data, 300, 100);
  auto& world = rt::PhysicsWorld::Get();
  // Six simulated seconds with no steering, so the bodies can come to rest before timing starts.
  // The "asleep" counter tells how many of the 300 really did, and so whether the result is about
  // sleeping bodies.
  for (int i = 0; i < 300; ++i) world.FixedStep(0.02f);
  for (auto _ : state) world.FixedStep(0.02f);
  double asleep = 0;
  for (auto* rb : herd.bodies) asleep += rb->IsSleeping();
  state.counters["asleep"] = asleep;
  rt::Engine::Reset();
}
BENCHMARK(BM_PhysicsStep_300RestingCapsules_100Triggers)->Unit(benchmark::kMicrosecond);

// Straight down onto the full world (terrain, rocks, trunks, water and bush triggers).
void BM_RaycastDown(benchmark::State& state) {
  rt::Engine::Reset();
  auto& sm = rt::Engine::Get().scenes();
  sm.ClearRegistrations();
  // The number here and in LoadImmediate must match; it is how the load finds this builder.
  sm.Register(7, "World", [](rt::Scene& s) { game::BuildWorld(s); });
  sm.LoadImmediate(7);
  rt::Rng rng(3);
  // The ray origins are drawn before the timed loop, so the random numbers aren't measured. The
  // count must stay a power of two, because the loop wraps its index with a mask: 4096 & 4095 is 0
  // again.
  std::vector<rt::Vec3> from(4096);
  // From a height of 60, a ray 100 long reaches down to -40.
  for (auto& p : from) p = {rng.Range(-390.0f, 390.0f), 60, rng.Range(-390.0f, 390.0f)};
  size_t i = 0, hits = 0;
  rt::RaycastHit hit;
  for (auto _ : state) {
    hits += rt::Physics::Raycast(from[i++ & 4095], rt::Vec3::Down(), 100, hit);
    benchmark::DoNotOptimize(hit);
  }
  // The share of rays that hit something: 1 means every one did.
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  rt::Engine::Reset();
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kNanosecond);

}  // namespace
