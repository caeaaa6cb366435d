/*
 * Follows a family member as it keeps to a slot beside the lion, which stands still so that the
 * slot is a fixed point. Follower builds the member, sets its distances and only then enables it,
 * so the first frame already runs with the test's values. The tests read its state, its Run flag
 * and its Distance to the slot to see when it starts running, stops, or gives up because the lion
 * is out of range. Others shove it, send it into a destination trigger, or start it before there
 * is a player.
 */
#include "CreatureFixture.h"
#include "lion/LionesFollow.h"
#include "nav/NavAgent.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/CreatureTemplates.h"

namespace {

using game::LionesFollow;
using FState = game::LionesFollow::enemyStates;

class Family : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    lion = Lion({0, 0, 0}, 0);
    lion->SetKinematic(true);  // it stands where it is put
    Session(&lion->gameObject());
    Frames(2);
  }
  // The follower at `at`, following (as StartFollowing leaves it).
  LionesFollow* Follower(rt::Vec3 at, float range = 40) {
    rt::SceneObject* f;
    {
      rt::BuildScope scope;
      f = game::BuildFamilyMember(game::familyMemberType::Mate, nullptr);
      f->transform().SetPosition(at);
    }
    auto* follow = f->GetComponent<LionesFollow>();
    follow->FollowRange = range;
    follow->StopDistance = 2;
    follow->offsetDist = 1;
    follow->SetEnabled(true);
    // The body has to be non-kinematic, or the velocity given to it in the shove test would not
    // move it.
    f->GetComponent<rt::RigidBody>()->SetIsKinematic(false);
    Frames(1);
    return follow;
  }
  // The slot: one ahead of the lion and two to its right (the lion faces north).
  rt::Vec3 Slot() const { return {2, 0, 1}; }
  game::LionMainController* lion = nullptr;
};

TEST_F(Family, RunsToItsSlotBesideTheLionAndStopsRunningThere) {
  LionesFollow* f = Follower(Slot() + rt::Vec3{0, 0, -10});
  EXPECT_NEAR(f->Distance, 10, 0.05f);
  EXPECT_EQ(f->_currentState, FState::Chase);
  EXPECT_TRUE(f->_anim->GetBool("Run"));
  EXPECT_FLOAT_EQ(f->_agent->speed, LionesFollow::kRunSpeed);
  // Between 1 and 5 units it keeps running toward the slot it was sent to.
  while (f->Distance > 4) Frames(1);
  // Starting and stopping use different distances. Here it still runs at 4 units because it was
  // already chasing, while a follower that is idle at 6 units stays idle.
  EXPECT_TRUE(f->_anim->GetBool("Run"));
  Seconds(3);
  EXPECT_LT(f->Distance, 1);
  EXPECT_FALSE(f->_anim->GetBool("Run"));
  EXPECT_EQ(f->_currentState, FState::Idle);
}

TEST_F(Family, AShoveFromTheLionNeverPushesItAwayForGood) {
  // Brushed by the lion, standing at its slot and while running to it.
  for (rt::Vec3 from : {Slot(), Slot() + rt::Vec3{0, 0, -10}}) {
    LionesFollow* f = Follower(from);
    // About 10.6 units a second, mostly to the west, so the follower has to lose this speed and
    // return to its slot.
    f->gameObject().GetComponent<rt::RigidBody>()->SetVelocity({-10.45f, 0, -1.95f});
    Seconds(6);
    EXPECT_TRUE(f->isFollowing());
    EXPECT_LT(f->Distance, 1.5f) << "pushed away from its place beside the lion";
    EXPECT_LT(f->gameObject().GetComponent<rt::RigidBody>()->velocity().Length(), 0.5f);
    // Removed, with a frame to take effect, so that the second case does not share the slot with
    // the first follower.
    rt::Destroy(&f->gameObject());
    Frames(1);
  }
}

TEST_F(Family, SixUnitsAwayWhileIdleItStaysIdle) {
  // Six units is too near to start a chase, though the tests that begin 10 and 12 units away do
  // start one.
  LionesFollow* f = Follower(Slot() + rt::Vec3{0, 0, -6});
  Seconds(1);
  EXPECT_EQ(f->_currentState, FState::Idle);
  EXPECT_FALSE(f->_anim->GetBool("Run"));
  EXPECT_NEAR(f->Distance, 6, 0.05f);
}

TEST_F(Family, BeyondItsRangeItWaitsAndDoesNotFollow) {
  // Twelve units from the slot is inside the range of 20. Moving the lion to z = 60 puts the slot
  // about 61 units away, well outside it.
  LionesFollow* f = Follower(Slot() + rt::Vec3{-12, 0, 0}, 20);
  EXPECT_EQ(f->_currentState, FState::Chase);
  // The lion flies off beyond the range.
  lion->transform().SetPosition({0, 0, 60});
  Frames(1);
  EXPECT_EQ(f->_currentState, FState::Idle);
  EXPECT_FALSE(f->isFollowing());
  EXPECT_FALSE(f->_anim->GetBool("Run"));
}

TEST_F(Family, ReachingADestinationReportsItAsTheFamilys) {
  rt::SceneObject* level;
  rt::SceneObject* dests[2];
  {
    rt::BuildScope scope;
    level = rt::SceneObject::Create("Level");
    for (int k = 0; k < 2; ++k) {
      dests[k] = rt::SceneObject::Create("Destination", level);
      dests[k]->tag = "Destination";
      // Beside the slot, out of the lion's own reach.
      dests[k]->transform().SetPosition({2.8f, 0, 1.0f + 30 * k});
      auto* box = dests[k]->AddComponent<rt::BoxCollider>();
      box->isTrigger = true;
      box->size = {1.2f, 3, 1.2f};
      // One destination is active at a time; reaching the first switches it off and the second on.
      dests[k]->SetActive(k == 0);
    }
    auto* lo = level->AddComponent<game::LevelObjectivesChecker>();
    lo->ActiveObjective.ObjType = game::objType::DestinationObj;
    lo->ActiveObjective.Destinations = {dests[0], dests[1]};
  }
  auto* lo = level->GetComponent<game::LevelObjectivesChecker>();
  Follower(Slot() + rt::Vec3{0, 0, -10});
  Seconds(3);
  EXPECT_TRUE(lo->MateIsHome);
  EXPECT_EQ(lo->ActiveObjective.ActiveDestinationIndex, 1);
  EXPECT_FALSE(dests[0]->activeSelf());
  EXPECT_TRUE(dests[1]->activeSelf());
}

TEST_F(Family, UntilTheLionExistsItDoesNothing) {
  game::GameManager::Instance->ActivePlayer = nullptr;
  // About 26 units from the slot and inside the default range of 40, so only the absent player
  // keeps it from chasing.
  LionesFollow* f = Follower({20, 0, 20});
  Seconds(1);
  EXPECT_FALSE(f->ThePlayer);
  EXPECT_FALSE(f->_anim->GetBool("Run"));
  // The player is picked up while the follower is running, without enabling it again.
  game::GameManager::Instance->ActivePlayer = &lion->gameObject();
  Frames(2);
  EXPECT_TRUE(f->ThePlayer);
  EXPECT_EQ(f->_currentState, FState::Chase);
}

}  // namespace
