/*
 * Casts rays and overlap volumes into small hand-placed scenes and checks which colliders come
 * back, in what order and at what distance. Scenes hold a height field, primitive shapes or a
 * mesh, and the tests change them by disabling colliders, setting layers or scaling objects. They
 * call no step between such a change and the next query, so queries have to see the current state
 * of the scene. Expected distances follow from the shapes' positions and half sizes, for example 9
 * - 0.5 = 8.5 for a sphere at x = 9.
 */
#include <vector>

#include "PhysicsFixture.h"
#include "physics/MeshCollider.h"

namespace {

using rt::Vec3;

class PhysicsQueries : public PhysicsTest {};

TEST_F(PhysicsQueries, RayDownHitsTheHeightFieldAtItsHeightWithTagGround) {
  auto* ground = MakeGround();
  // Grid points, cell middles on both sides of the diagonal, the hill top and near an edge.
  const Vec3 spots[] = {{32, 0, 32}, {31, 0, 33}, {30.5f, 0, 30.5f}, {31.5f, 0, 31.5f},
                        {10.2f, 0, 50.7f}, {0.3f, 0, 63.6f}, {17, 0, 45}};
  for (Vec3 s : spots) {
    SCOPED_TRACE(testing::Message() << "at " << s.x << "," << s.z);
    rt::RaycastHit hit;
    // Starts at height 30 and reaches down to -20, so the distance to the surface must be 30 minus
    // its height.
    ASSERT_TRUE(rt::Physics::Raycast({s.x, 30, s.z}, Vec3::Down(), 50, hit));
    const float h = ground->SampleHeight(s.x, s.z);
    EXPECT_NEAR(hit.point.y, h, 2e-3f);
    EXPECT_NEAR(hit.distance, 30 - h, 2e-3f);
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.collider->gameObject().tag, "Ground");
    EXPECT_GT(hit.normal.y, 0.5f);
    EXPECT_NEAR(hit.normal.x, ground->SampleNormal(s.x, s.z).x, 1e-3f);
  }
}

TEST_F(PhysicsQueries, RayShorterThanTheGapHitsNothing) {
  auto* ground = MakeGround();
  const float h = ground->SampleHeight(32, 32);
  rt::RaycastHit hit;
  // An unlikely value set beforehand, to show that a miss does not write to the caller's hit.
  hit.distance = -7;
  // The gap is 10, so 9.9 falls just short and 10.1 below just reaches.
  EXPECT_FALSE(rt::Physics::Raycast({32, h + 10, 32}, Vec3::Down(), 9.9f, hit));
  EXPECT_EQ(hit.distance, -7);  // untouched
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_TRUE(rt::Physics::Raycast({32, h + 10, 32}, Vec3::Down(), 10.1f));
  // Pointing away, or outside the terrain, also misses.
  EXPECT_FALSE(rt::Physics::Raycast({32, h + 10, 32}, Vec3::Up(), 100));
  EXPECT_FALSE(rt::Physics::Raycast({-5, 50, -5}, Vec3::Down(), 100));
}

TEST_F(PhysicsQueries, FirstColliderAlongTheRayWinsAndTriggersAreSkipped) {
  MakeGround();
  // Along +X at height 20: a trigger, then a sphere, a body's box and a static box.
  auto* trigger = MakeCollider<rt::BoxCollider>("Trigger", {4, 20, 10}, "Water");
  trigger->isTrigger = true;
  trigger->size = {2, 2, 2};
  // The colliders are created in a different order from that along the ray, so results ordered by
  // creation would fail.
  auto* far = MakeCollider<rt::BoxCollider>("Far", {20, 20, 10});
  auto* body = MakeCollider<rt::BoxCollider>("Body", {14, 20, 10});
  auto* rb = body->gameObject().AddComponent<rt::RigidBody>();
  rb->SetIsKinematic(true);
  auto* near = MakeCollider<rt::SphereCollider>("Near", {9, 20, 10});

  rt::RaycastHit hit;
  ASSERT_TRUE(rt::Physics::Raycast({0, 20, 10}, Vec3::Right(), 100, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

  std::vector<rt::RaycastHit> all;
  // Three hits, nearest first; the trigger at x = 4 is left out although the ray passes through
  // it.
  ASSERT_EQ(rt::Physics::RaycastAll({0, 20, 10}, Vec3::Right(), 100, all), 3);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, body);
  EXPECT_EQ(all[1].rigidbody(), rb);
  // The body's box is centred at x = 14 with half size 0.5, so its near face is at 13.5.
  EXPECT_NEAR(all[1].distance, 13.5f, 1e-3f);
  EXPECT_EQ(all[2].collider, far);

  // Take the sphere away: the body's box is first.
  near->SetEnabled(false);
  ASSERT_TRUE(rt::Physics::Raycast({0, 20, 10}, Vec3::Right(), 100, hit));
  EXPECT_EQ(hit.collider, body);
  // Layers leave out what the mask does not select.
  body->gameObject().layer = 3;
  // The mask has each bit set except bit 3, so the body's box is passed over. The sphere is still
  // disabled, which leaves the far box.
  ASSERT_TRUE(rt::Physics::Raycast({0, 20, 10}, Vec3::Right(), 100, hit, ~(1 << 3)));
  EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsQueries, OverlapSphereFindsSolidsAndOptionallyTriggers) {
  MakeGround();
  auto* a = MakeCollider<rt::SphereCollider>("A", {10, 30, 10});
  auto* t = MakeCollider<rt::SphereCollider>("T", {11, 30, 10});
  t->isTrigger = true;
  MakeCollider<rt::SphereCollider>("Away", {20, 30, 10});
  std::vector<rt::Collider*> out;
  // Both A and T have their centres 0.5 from the query point, within reach of its 0.6 radius, so
  // only the trigger flag decides between them.
  EXPECT_EQ(rt::Physics::OverlapSphere({10.5f, 30, 10}, 0.6f, out), 1);
  EXPECT_EQ(out, std::vector<rt::Collider*>{a});
  EXPECT_EQ(rt::Physics::OverlapSphere({10.5f, 30, 10}, 0.6f, out, true), 2);
  // Searched for rather than indexed, so the test does not depend on the order of the results.
  EXPECT_NE(std::find(out.begin(), out.end(), t), out.end());
  EXPECT_EQ(rt::Physics::OverlapSphereTriggers({10.5f, 30, 10}, 0.6f, out), 1);
  // The list held two entries before this call, so the exact match also shows that old results are
  // replaced, not added to.
  EXPECT_EQ(out, std::vector<rt::Collider*>{t});
  // The broad pass: only triggers, only on the asked layers.
  t->gameObject().layer = 3;
  std::vector<rt::Bounds> boxes;
  EXPECT_EQ(rt::Physics::TriggerBounds(rt::Bounds{{10, 30, 10}, {5, 5, 5}}, boxes, 1 << 3), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Contains({11, 30, 10}));
  // Same region but another layer, then the right layer but a region far from the trigger: neither
  // may report a box.
  EXPECT_EQ(rt::Physics::TriggerBounds(rt::Bounds{{10, 30, 10}, {5, 5, 5}}, boxes, 1 << 4), 0);
  EXPECT_EQ(rt::Physics::TriggerBounds(rt::Bounds{{30, 30, 30}, {1, 1, 1}}, boxes, 1 << 3), 0);
}

TEST_F(PhysicsQueries, MeshAndScaledShapesAreHitWhereTheyAre) {
  // A flat square of two triangles, 4 m wide, at height 5; and a box scaled by 2.
  auto* m = MakeCollider<rt::MeshCollider>("Slab", {10, 5, 10}, "Ground");
  // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that their
  // normals, by the cross product of their edges, point up towards the rays.
  m->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
  auto* box = MakeCollider<rt::BoxCollider>("Big", {30, 0, 30});
  box->gameObject().transform().SetLocalScale({2, 2, 2});
  box->center = {0, 1, 0};  // scaled too: a 2 m box spanning y 1..3
  rt::RaycastHit hit;
  ASSERT_TRUE(rt::Physics::Raycast({11, 20, 9}, Vec3::Down(), 50, hit));
  EXPECT_EQ(hit.collider, m);
  EXPECT_NEAR(hit.point.y, 5, 1e-3f);
  // 2.5 from the slab's centre, past its edge at x = 12. No terrain is made here, so there is
  // nothing else to hit.
  EXPECT_FALSE(rt::Physics::Raycast({12.5f, 20, 9}, Vec3::Down(), 50));
  // 0.9 from the centre hits only if the scale is applied: the half width is 1 scaled and 0.5
  // unscaled.
  ASSERT_TRUE(rt::Physics::Raycast({30.9f, 20, 30}, Vec3::Down(), 50, hit));
  EXPECT_EQ(hit.collider, box);
  // The centre offset 1 becomes 2 and the half height 0.5 becomes 1, so the top is at 3.
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
  auto b = box->bounds();
  EXPECT_NEAR(b.max().y, 3, 1e-3f);
  EXPECT_NEAR(b.min().x, 29, 1e-3f);
}

}  // namespace
