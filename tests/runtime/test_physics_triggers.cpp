#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using rt::Vec3;
using Lines = std::vector<std::string>;

class PhysicsTriggers : public PhysicsTest {
 protected:
  // A water volume at x = 10 and a kinematic walker with a capsule that can be slid through it.
  void SetUp() override {
    PhysicsTest::SetUp();
    auto* pool = MakeCollider<rt::BoxCollider>("Pool", {10, 0, 0}, "Water");
    pool->isTrigger = true;
    pool->size = {4, 2, 4};
    poolLog = pool->gameObject().AddComponent<ContactLog>();
    walker = MakeCollider<rt::CapsuleCollider>("Lion", {0, 0, 0}, "Player");
    walkerBody = walker->gameObject().AddComponent<rt::RigidBody>();
    walkerBody->SetIsKinematic(true);
    walkerLog = walker->gameObject().AddComponent<ContactLog>();
  }
  void WalkTo(float x, float stepLength = 0.25f) {
    auto& t = walker->transform();
    while (std::fabs(t.position().x - x) > 1e-4f) {
      float cx = t.position().x;
      t.SetPosition({cx + std::clamp(x - cx, -stepLength, stepLength), 0, 0});
      Steps(1);
    }
    Steps(1);
  }

  rt::CapsuleCollider* walker = nullptr;
  rt::RigidBody* walkerBody = nullptr;
  ContactLog* walkerLog = nullptr;
  ContactLog* poolLog = nullptr;
};

TEST_F(PhysicsTriggers, OneEnterPerEntryOneLeavePerExitBothObjectsToldWithTags) {
  WalkTo(10);
  EXPECT_EQ(walkerLog->lines, (Lines{"+Water:Pool"}));
  EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion"}));
  // Staying and moving about inside says nothing.
  WalkTo(11);
  WalkTo(9);
  Steps(50);
  EXPECT_EQ(walkerLog->enters, 1);
  EXPECT_EQ(walkerLog->leaves, 0);
  WalkTo(20);
  EXPECT_EQ(walkerLog->lines, (Lines{"+Water:Pool", "-Water:Pool"}));
  EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion", "-Player:Lion"}));
  // A second visit is a second entry.
  WalkTo(10);
  WalkTo(0);
  EXPECT_EQ(poolLog->enters, 2);
  EXPECT_EQ(poolLog->leaves, 2);
}

TEST_F(PhysicsTriggers, ContactsNeedABodyOnOneSide) {
  // A static trigger over a static box: never a contact. A trigger riding the
  // walker's body meets the static trigger too.
  auto* rock = MakeCollider<rt::BoxCollider>("Rock", {10, 0, 0});
  auto* rockLog = rock->gameObject().AddComponent<ContactLog>();
  auto* sensor = rt::SceneObject::Create("Sensor", &walker->gameObject());
  sensor->tag = "Sensor";
  auto* sensorCol = sensor->AddComponent<rt::SphereCollider>();
  sensorCol->isTrigger = true;
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  Steps(20);
  EXPECT_TRUE(rockLog->lines.empty());
  EXPECT_TRUE(poolLog->lines.empty());
  EXPECT_TRUE(sensorLog->lines.empty()) << "a body's own trigger does not touch the body";
  EXPECT_EQ(sensorCol->attachedRigidbody(), walkerBody);
  WalkTo(10);
  // The body's trigger meets the water and the rock; the body's capsule meets
  // only the water (solid against solid is no trigger contact).
  EXPECT_EQ(sensorLog->lines, (Lines{"+Water:Pool", "+Untagged:Rock"}));
  EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion", "+Sensor:Sensor"}));
  EXPECT_EQ(rockLog->lines, (Lines{"+Sensor:Sensor"}));
}

TEST_F(PhysicsTriggers, LeavingTheWorldIsSilentAndComingBackInsideEnters) {
  enum class Way { DisableCollider, DeactivateObject, DisableBody };
  for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::DisableBody}) {
    SCOPED_TRACE(static_cast<int>(way));
    walker->transform().SetPosition({0, 0, 0});
    Steps(2);
    poolLog->lines.clear();
    walkerLog->lines.clear();
    poolLog->enters = poolLog->leaves = 0;
    WalkTo(10);
    ASSERT_EQ(poolLog->lines, (Lines{"+Player:Lion"}));
    switch (way) {
      case Way::DisableCollider: walker->SetEnabled(false); break;
      case Way::DeactivateObject: walker->gameObject().SetActive(false); break;
      case Way::DisableBody: walkerBody->SetEnabled(false); break;
    }
    Steps(10);
    if (way == Way::DisableBody) {
      // The capsule stays, now static: static against static reports nothing.
      EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion", "-Player:Lion"}));
      walkerBody->SetEnabled(true);
      Steps(2);
      EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion", "-Player:Lion", "+Player:Lion"}));
      WalkTo(0);
      continue;
    }
    EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion"})) << "no leave";
    EXPECT_EQ(walkerLog->lines, (Lines{"+Water:Pool"}));
    switch (way) {
      case Way::DisableCollider: walker->SetEnabled(true); break;
      default: walker->gameObject().SetActive(true); break;
    }
    Steps(2);
    EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion", "+Player:Lion"}));
    EXPECT_EQ(walkerLog->lines, (Lines{"+Water:Pool", "+Water:Pool"}));
    WalkTo(0);
    EXPECT_EQ(poolLog->leaves, 1);
  }
}

TEST_F(PhysicsTriggers, DestroyedObjectsLeaveSilently) {
  WalkTo(10);
  rt::Destroy(&walker->gameObject());
  Steps(5);
  EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion"}));
  EXPECT_EQ(rt::PhysicsWorld::Get().stats().triggerPairs, 0u);
}

TEST_F(PhysicsTriggers, AFallingBodyEntersOnceAndRestsInsideQuietly) {
  MakeGround();
  const float h = HillHeight(20, 20);
  auto* pond = MakeCollider<rt::BoxCollider>("Pond", {20, h, 20}, "Water");
  pond->isTrigger = true;
  pond->size = {6, 3, 6};
  auto* pondLog = pond->gameObject().AddComponent<ContactLog>();
  auto* stone = MakeCollider<rt::BoxCollider>("Stone", {20, h + 6, 20});  // a box: no rolling
  auto* rb = stone->gameObject().AddComponent<rt::RigidBody>();
  Steps(400);
  EXPECT_EQ(pondLog->lines, (Lines{"+Untagged:Stone"}));
  EXPECT_TRUE(rb->IsSleeping());
}

// A contact that switches the other side off must not reach it.
struct Switcher : rt::Behaviour {
  void OnTriggerEnter(rt::Collider& other) override { other.SetEnabled(false); }
};

TEST_F(PhysicsTriggers, ACallbackSwitchingTheOtherOffStopsItsDelivery) {
  poolLog->gameObject().AddComponent<Switcher>();
  WalkTo(10);
  // The pool's behaviours ran (the switcher among them), the walker heard nothing.
  EXPECT_EQ(poolLog->lines, (Lines{"+Player:Lion"}));
  EXPECT_TRUE(walkerLog->lines.empty());
  EXPECT_FALSE(walker->inWorld());
}

}  // namespace
