/*
 * Sends agents across the test terrain and checks where they go, how fast and where they stop. A
 * test places an agent, gives it a destination and steps the engine with Frames, sixty of which
 * make one second; positions and velocities are then read from the agent and its transform. The
 * water hole around the origin is the obstacle for the long walks. Distances are compared with
 * some slack, because mesh and steering follow the terrain only roughly.
 */
#include <algorithm>
#include <vector>

#include "NavFixture.h"

namespace {

using rt::Vec3;

class NavAgents : public NavTest {};

TEST_F(NavAgents, CrossesThreeHundredMetresAroundTheWaterHoleAndStopsAtTheDestination) {
  auto* agent = MakeAgent("Zebra", {-150, 0, 0});
  const Vec3 goal{150, Ground(150, 0), 0};
  ASSERT_TRUE(agent->SetDestination(goal));
  std::vector<Vec3> path;
  // Worked out separately from the agent's own path, to get the length that the expected walking
  // time is based on. The straight line measures about 300, so more than 305 means a real detour.
  ASSERT_TRUE(rt::NavMesh::CalculatePath(agent->transform().position(), goal, path));
  const float length = rt::NavMesh::PathLength(path);
  EXPECT_GT(length, 305.0f) << "the straight line crosses the water";

  float closestToWater = 1e9f, worstHeight = 0, offMesh = 0;
  int arrivedFrame = -1;
  // Gives up after two simulated minutes; arrivedFrame then stays at -1 and the assertion below
  // reports it.
  for (int f = 0; f < 60 * 120 && arrivedFrame < 0; ++f) {
    Frames(1);
    Vec3 p = agent->transform().position();
    closestToWater = std::min(closestToWater, Flat(p, {0, 0, 0}));
    worstHeight = std::max(worstHeight, std::fabs(p.y - Ground(p.x, p.z)));
    Vec3 onMesh;
    if (f % 10 == 0 && rt::NavMesh::SamplePosition(p, 2, onMesh)) offMesh = std::max(offMesh, rt::Distance(p, onMesh));
    // At the start the agent stands still too, before its path is ready. The first frames and a
    // pending path are left out so that this does not count as arriving.
    if (f > 10 && agent->velocity().Length() < 1e-4f && !agent->pathPending()) arrivedFrame = f;
  }
  ASSERT_GE(arrivedFrame, 0) << "never stopped";
  const float seconds = arrivedFrame / 60.0f;
  const float expected = length / agent->speed;
  // A little under the expected time allows for cut corners; the extra above it leaves room for
  // speeding up, slowing down and turning. A path of 320 at speed 5 should take 64 seconds, so
  // between about 62.1 and 72.4 passes.
  EXPECT_GT(seconds, expected * 0.97f);
  EXPECT_LT(seconds, expected * 1.1f + 2.0f);
  EXPECT_LT(rt::Distance(agent->transform().position(), goal), 0.5f);
  EXPECT_LT(agent->remainingDistance(), 0.5f);
  EXPECT_GT(closestToWater, kHoleRadius - 5) << "kept out of the water";
  EXPECT_LT(offMesh, 0.02f) << "kept to the mesh";
  // The mesh follows the ground within a voxel and the detail error of these coarse test cells.
  EXPECT_LT(worstHeight, 0.75f) << "kept to the ground";
  // It faces where it went.
  EXPECT_GT(agent->transform().forward().x, 0.3f);
}

TEST_F(NavAgents, StoppedFlagHaltsAndClearingItResumes) {
  auto* agent = MakeAgent("Gnu", {-100, 0, 100});
  agent->SetDestination({-40, 0, 100});
  // The path is not found within SetDestination but in the frames that follow.
  EXPECT_TRUE(agent->pathPending());
  Frames(60);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_GT(agent->velocity().Length(), 4.0f);
  agent->SetStopped(true);
  EXPECT_TRUE(agent->isStopped());
  // Stopping clears the velocity at once, with no frame in between.
  EXPECT_EQ(agent->velocity(), Vec3{});
  Vec3 held = agent->transform().position();
  Frames(120);
  EXPECT_LT(rt::Distance(agent->transform().position(), held), 0.05f);
  // No new destination is given: the stop kept the old one, and the agent must finish the walk to
  // it.
  agent->SetStopped(false);
  Frames(30);
  EXPECT_GT(agent->velocity().Length(), 2.0f);
  Frames(60 * 15);
  EXPECT_LT(Flat(agent->transform().position(), {-40, 0, 100}), 0.5f);
}

TEST_F(NavAgents, TwoAgentsSentToTheSamePointDoNotOverlap) {
  auto* a = MakeAgent("A", {100, 0, -120});
  auto* b = MakeAgent("B", {100, 0, -100});
  const Vec3 goal{60, 0, -110};
  a->SetDestination(goal);
  b->SetDestination(goal);
  float closest = 1e9f;
  // The closest approach is taken over the whole walk, since the two could pass through each other
  // and still end up apart.
  for (int f = 0; f < 60 * 20; ++f) {
    Frames(1);
    closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
  }
  // Lets the bodies press into each other by up to 15 percent of their combined radius. Both
  // cannot stand on the goal itself, hence the wider limit on the final distances.
  EXPECT_GT(closest, (a->radius + b->radius) * 0.85f);
  EXPECT_LT(Flat(a->transform().position(), goal), 3.0f);
  EXPECT_LT(Flat(b->transform().position(), goal), 3.0f);
}

TEST_F(NavAgents, DestinationOffTheMeshIsClampedToTheNearestReachablePoint) {
  auto* agent = MakeAgent("Kudu", {-80, 0, 0});
  // From the middle the shore is about equally far in each direction, so only the distance from
  // the centre is checked, not the side.
  ASSERT_TRUE(agent->SetDestination({0, -1, 0}));  // the middle of the water hole
  Vec3 d = agent->destination();
  EXPECT_GT(Flat(d, {0, 0, 0}), kHoleRadius - 6);
  EXPECT_LT(Flat(d, {0, 0, 0}), kHoleRadius + 6);
  // Into the water off the near shore: it walks to the shore.
  ASSERT_TRUE(agent->SetDestination({-25, Ground(-25, 4), 4}));
  d = agent->destination();
  EXPECT_GT(Flat(d, {0, 0, 0}), kHoleRadius - 6);
  // This point lies off the western shore, so the near side is required and not just some place on
  // the rim.
  EXPECT_LT(Flat(d, {-40, 0, 4}), 8.0f);
  Frames(60 * 20);
  EXPECT_LT(Flat(agent->transform().position(), d), 0.5f);
  // Far outside the map: the edge.
  ASSERT_TRUE(agent->SetDestination({-900, 0, 0}));
  EXPECT_NEAR(agent->destination().x, -kHalf, 2.0f);
}

TEST_F(NavAgents, DisabledAgentLeavesTheCrowdAndNoLongerMovesItsTransform) {
  auto* agent = MakeAgent("Eland", {50, 0, 120});
  agent->SetDestination({120, 0, 120});
  Frames(60);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  Vec3 held = agent->transform().position();
  Frames(60);
  EXPECT_EQ(agent->transform().position(), held);
  // Game code may move it meanwhile; enabled again it carries on from there.
  agent->transform().SetPosition({60, Ground(60, 130), 130});
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  Frames(60 * 20);
  // The destination was given before the agent was disabled and is not repeated, so it has to
  // survive the pause.
  EXPECT_LT(Flat(agent->transform().position(), {120, 0, 120}), 0.5f);
}

TEST_F(NavAgents, WarpPlacesOnTheMeshAndDropsThePath) {
  auto* agent = MakeAgent("Impala", {0, 0, -150});
  agent->SetDestination({0, 0, -100});
  Frames(10);
  // The height of 30 is far above the terrain; the agent must come down to the mesh below and keep
  // x and z.
  ASSERT_TRUE(agent->Warp({-120, 30, -120}));
  Vec3 p = agent->transform().position();
  EXPECT_NEAR(p.x, -120, 0.01f);
  EXPECT_NEAR(p.y, Ground(-120, -120), 0.6f);
  Frames(30);
  // Half a second later it still stands, which shows that the walk to the old destination was
  // dropped.
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavAgents, StoppingDistanceEndsTheWalkShort) {
  auto* agent = MakeAgent("Buffalo", {-150, 0, -150});
  agent->stoppingDistance = 4;
  agent->SetDestination({-120, 0, -150});
  Frames(60 * 10);
  float d = Flat(agent->transform().position(), {-120, 0, -150});
  // The walk is 30 long and should end 4 before the goal, after about 26. The lower bound catches
  // an agent that ignores the distance and walks on.
  EXPECT_LE(d, 4.05f);
  EXPECT_GT(d, 3.0f);
  EXPECT_EQ(agent->velocity(), Vec3{});
}

}  // namespace
