/*
 * Gives physics tests a clean engine, normal gravity and helpers that build ground, colliders and
 * balls. A test creates its objects first and then moves time on with Steps(). Gravity is a global
 * setting, so it is set before and after each test and a changed value cannot leak into the next.
 */
#pragma once
// A small test ground: a 64 m square height field with one hill, tagged "Ground".
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/SceneObject.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/TerrainCollider.h"

// Counts the contacts its object is told about.
struct ContactLog : rt::Behaviour {
  // Enters and leaves share this list, so their order relative to each other can be checked too.
  std::vector<std::string> lines;  // "+tag:name" on enter, "-tag:name" on leave
  int enters = 0, leaves = 0;
  void OnTriggerEnter(rt::Collider& other) override {
    ++enters;
    lines.push_back("+" + other.gameObject().tag + ":" + other.gameObject().name);
  }
  void OnTriggerLeave(rt::Collider& other) override {
    ++leaves;
    lines.push_back("-" + other.gameObject().tag + ":" + other.gameObject().name);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step per frame

  void SetUp() override {
    EngineTest::SetUp();
    rt::Physics::gravity = {0, -9.81f, 0};
  }
  void TearDown() override {
    EngineTest::TearDown();
    rt::Physics::gravity = {0, -9.81f, 0};
  }

  // At the top (32, 32) the exponential is 1, giving 9 m; at the corner (0, 0) it is exp(-16),
  // giving almost exactly 1 m. The sine adds a ripple of up to 0.3 m.
  static float HillHeight(float x, float z) {
    float dx = x - 32.0f, dz = z - 32.0f;
    return 1.0f + 8.0f * std::exp(-(dx * dx + dz * dz) / (2.0f * 8.0f * 8.0f)) + 0.3f * std::sin(x * 0.7f);
  }

  // 64 x 64 m from (0, 0, 0), samples every 2 m.
  rt::TerrainCollider* MakeGround() {
    auto* obj = rt::SceneObject::Create("Terrain");
    obj->tag = "Ground";
    // 33 samples make 32 gaps of 2 m, which is the 64 m passed below. Heights are stored row by
    // row along x.
    const int n = 33;
    std::vector<float> h(static_cast<size_t>(n * n));
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) h[static_cast<size_t>(z * n + x)] = HillHeight(x * 2.0f, z * 2.0f);
    auto* t = obj->AddComponent<rt::TerrainCollider>();
    t->SetHeights(n, 64, 64, std::move(h));
    t->isStatic = true;
    return t;
  }

  template <class C>
  C* MakeCollider(const std::string& name, rt::Vec3 pos, const std::string& tag = "Untagged") {
    auto* obj = rt::SceneObject::Create(name);
    obj->tag = tag;
    obj->transform().SetPosition(pos);
    return obj->template AddComponent<C>();
  }

  rt::RigidBody* MakeBall(const std::string& name, rt::Vec3 pos, float radius = 0.5f, float mass = 1.0f) {
    auto* s = MakeCollider<rt::SphereCollider>(name, pos);
    s->radius = radius;
    auto* rb = s->gameObject().AddComponent<rt::RigidBody>();
    rb->SetMass(mass);
    return rb;
  }

  // 50 steps are one second.
  void Steps(int n) { Frames(n, kStep); }
};
