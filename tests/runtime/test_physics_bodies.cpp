/*
 * Drives rigid bodies through a fixed-step physics world and checks where they end up and how fast
 * they move. Tests build a body, change it through its own setters, forces or its transform,
 * advance time with Steps, then compare position and velocity with hand-worked values. One step is
 * 0.02 s, so step counts stand for durations: 100 steps are 2 s. Impulses and velocity changes are
 * read back at once, while forces and accelerations need a step before they show.
 */
#include <string>

#include "PhysicsFixture.h"

namespace {

using rt::Vec3;

class PhysicsBodies : public PhysicsTest {};

TEST_F(PhysicsBodies, BodyDroppedFromFiveMetresComesToRestOnTheTerrain) {
  auto* ground = MakeGround();
  struct Case {
    const char* shape;
    float x, z;
    float restGap;  // object origin above the ground once at rest
  };
  // On the plain, and on the hill's flank.
  const Case cases[] = {{"box", 8, 8, 0.5f}, {"capsule", 10, 50, 0.0f},
                        {"box", 46, 32, 0.5f}, {"capsule", 32, 18, 0.0f}};
  // Filled in the order of cases, so the checking loop can pair the two by index.
  std::vector<rt::RigidBody*> bodies;
  for (const Case& c : cases) {
    auto* obj = rt::SceneObject::Create(c.shape);
    obj->transform().SetPosition({c.x, ground->SampleHeight(c.x, c.z) + 5, c.z});
    rt::RigidBody* rb = nullptr;
    if (std::string(c.shape) == "box") {
      obj->AddComponent<rt::BoxCollider>();
      rb = obj->AddComponent<rt::RigidBody>();
    } else {
      // Raising the capsule's centre by 1 puts the object's origin at its foot, which is why the
      // capsules expect a rest gap of 0 and the boxes, centred on their origin, 0.5.
      obj->AddComponent<rt::CapsuleCollider>()->center = {0, 1, 0};
      rb = obj->AddComponent<rt::RigidBody>();
      rb->SetFreezeRotation(true);  // stands like an animal
      rb->SetMass(80);
    }
    bodies.push_back(rb);
  }
  Steps(25);
  // Half a second into the fall. Without this check a body that never moved would only be caught
  // by the rest height.
  for (auto* rb : bodies) EXPECT_LT(rb->velocity().y, -2.0f) << "falling";
  Steps(275);  // 6 s in all
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].shape << " at " << cases[i].x << "," << cases[i].z);
    Vec3 p = bodies[i]->transform().position();
    EXPECT_LT(bodies[i]->velocity().Length(), 0.05f);
    // Ground height is sampled where the body ended, not where it was dropped, because a box on
    // the flank may have moved to higher or lower ground.
    const float gap = p.y - ground->SampleHeight(p.x, p.z);
    EXPECT_NEAR(gap, cases[i].restGap, 0.1f);
    // A box may tumble a little on landing; an upright capsule stays put.
    const float drift = std::string(cases[i].shape) == "box" ? 8.0f : 0.5f;
    EXPECT_NEAR(p.x, cases[i].x, drift);
    EXPECT_NEAR(p.z, cases[i].z, drift);
  }
}

TEST_F(PhysicsBodies, KinematicBodyIgnoresGravityAndImpulses) {
  auto* rb = MakeBall("Kinematic", {10, 20, 10});
  rb->SetIsKinematic(true);
  Steps(5);
  rb->AddForce({0, 0, 500}, rt::ForceMode::Impulse);
  rb->AddForce({100, 0, 0}, rt::ForceMode::Force);
  rb->SetVelocity({3, 3, 3});
  Steps(100);
  // Compared exactly: the impulse, the force and the assigned velocity must leave no trace at all
  // on a kinematic body.
  EXPECT_EQ(rb->transform().position(), (Vec3{10, 20, 10}));
  EXPECT_EQ(rb->velocity(), Vec3{});
  // It follows its transform, and MovePosition, reporting the velocity of the move.
  rb->MovePosition({10, 20, 10.2f});
  Steps(1);
  EXPECT_NEAR(rb->transform().position().z, 10.2f, 1e-5f);
  // The move covers 0.2 m in one 0.02 s step, which is 10 m/s.
  EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-2f);
  rb->transform().SetPosition({0, 30, 0});
  Steps(3);
  EXPECT_EQ(rb->transform().position(), (Vec3{0, 30, 0}));
}

TEST_F(PhysicsBodies, ImpulseChangesVelocityByImpulseOverMass) {
  struct Case {
    float mass;
    Vec3 impulse;
  };
  // Starting from (1, 0, 0), the expected velocities are (1, 0, 4), (5, 0, 0), (1, 5, 2) and (2,
  // 0, 0).
  const Case cases[] = {{1, {0, 0, 4}}, {0.5f, {2, 0, 0}}, {80, {0, 400, 160}}, {3000, {3000, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass);
    auto* rb = MakeBall("Ball", {10, 40, 10}, 0.5f, c.mass);
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    rb->AddForce(c.impulse, rt::ForceMode::Impulse);
    Vec3 expect = Vec3{1, 0, 0} + c.impulse / c.mass;
    // No step has run since AddForce, so an impulse has to change the velocity at once.
    EXPECT_NEAR(rb->velocity().x, expect.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, expect.y, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, expect.z, 1e-4f);
    // Velocity change ignores mass.
    rb->AddForce({0, 0, 1}, rt::ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().z, expect.z + 1, 1e-4f);
    // The next ball is made at the same point, so this one is removed first and a step is run.
    rt::Destroy(&rb->gameObject());
    Steps(1);
  }
}

TEST_F(PhysicsBodies, ForceActsOverTheStep) {
  auto* rb = MakeBall("Ball", {10, 40, 10}, 0.5f, 2.0f);
  rb->SetUseGravity(false);
  Steps(1);
  rb->AddForce({10, 0, 0});  // 10 N on 2 kg for one 0.02 s step
  Steps(1);
  // 10 N / 2 kg is 5 m/s², and 0.02 s of that gives 0.1 m/s.
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-4f);
  rb->AddForce({0, 0, 5}, rt::ForceMode::Acceleration);
  Steps(1);
  // 5 m/s² over 0.02 s gives 0.1 again; dividing by the 2 kg mass would give 0.05.
  EXPECT_NEAR(rb->velocity().z, 0.1f, 1e-4f);
}

TEST_F(PhysicsBodies, WithGravityOffABodyKeepsItsHeight) {
  auto* still = MakeBall("Still", {10, 25, 10});
  still->SetUseGravity(false);
  auto* gliding = MakeBall("Gliding", {20, 25, 10});
  gliding->SetUseGravity(false);
  gliding->SetVelocity({0, 0, 2});
  auto* falling = MakeBall("Falling", {30, 25, 10});
  Steps(100);
  EXPECT_FLOAT_EQ(still->transform().position().y, 25);
  EXPECT_FLOAT_EQ(gliding->transform().position().y, 25);
  // 2 m/s for 2 s carries it from z = 10 to 14.
  EXPECT_NEAR(gliding->transform().position().z, 14, 1e-3f);
  EXPECT_LT(falling->transform().position().y, 10);
  // Gravity back on: it falls.
  still->SetUseGravity(true);
  Steps(10);
  EXPECT_LT(still->transform().position().y, 24.9f);
}

TEST_F(PhysicsBodies, MovingTheTransformTeleportsTheBody) {
  auto* rb = MakeBall("Ball", {10, 40, 10});
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 1});
  Steps(10);
  rb->transform().SetPosition({50, 40, 50});
  Steps(1);
  EXPECT_NEAR(rb->transform().position().x, 50, 1e-4f);
  // The step after the teleport still applies the velocity: 50 + 1 * 0.02.
  EXPECT_NEAR(rb->transform().position().z, 50.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 1, 1e-4f);  // velocity kept
}

TEST_F(PhysicsBodies, ChildCollidersJoinTheBodyAndRotationLocksHold) {
  MakeGround();
  // A body whose only solid collider sits on a child, off-centre.
  auto* root = rt::SceneObject::Create("Cart");
  root->transform().SetPosition({20, 20, 20});
  auto* child = rt::SceneObject::Create("Wheel", root);
  child->transform().SetLocalPosition({0, -1, 0});
  child->AddComponent<rt::SphereCollider>();
  // Added after the child's collider, so the body must take in colliders that already exist below
  // it.
  auto* rb = root->AddComponent<rt::RigidBody>();
  rb->SetConstraints(rt::FreezeRotation);
  Steps(1);
  auto* wheel = child->GetComponent<rt::SphereCollider>();
  EXPECT_EQ(wheel->attachedRigidbody(), rb);
  rb->AddTorque({0, 50, 0}, rt::ForceMode::Impulse);
  Steps(200);
  Vec3 p = root->transform().position();
  // The wheel's centre is 1 below the root and its radius is 0.5, so the root settles about 1.5
  // above the ground.
  EXPECT_NEAR(p.y - 1 - 0.5f, HillHeight(p.x, p.z), 0.2f);  // the wheel rests on the ground
  EXPECT_LT(rt::Angle(root->transform().rotation(), rt::Quat::Identity()), 0.01f);
  // Without the body the collider is static where it is.
  rt::Destroy(rb);
  Steps(1);
  EXPECT_EQ(wheel->attachedRigidbody(), nullptr);
  EXPECT_TRUE(wheel->inWorld());
  rt::RaycastHit hit;
  // From 5 above the root, the top of the wheel is 5.5 away and lies in front of the ground, so
  // the wheel must be the first hit.
  ASSERT_TRUE(rt::Physics::Raycast(p + Vec3{0, 5, 0}, Vec3::Down(), 10, hit));
  EXPECT_EQ(hit.collider, wheel);
}

}  // namespace
