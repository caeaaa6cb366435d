/*
 * Checks how the object pool makes, lends, takes back and pre-builds scene objects for each kind.
 * The fixture registers a template that counts its builds and gives the pooler one entry per kind,
 * so a test can tell reuse from creation by the counter alone. An object moves from creation to an
 * entry's used list, then on return to its free list, from which later requests are served before
 * anything new is built.
 */
#include <string>

#include "CreatureFixture.h"
#include "core/World.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace {

using game::objTypes;
using game::Velto_ObjectPooler;

// File-wide because the template's callback adds to it; SetUp sets it back to 0, as it would
// otherwise carry over from the test before.
int built = 0;

class Pool : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    built = 0;
    rt::RegisterTemplate("Thing", [](rt::Transform* parent) {
      ++built;
      return rt::SceneObject::Create("Thing" + std::to_string(built), parent);
    });
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create("Velto_ObjectPooler");
    pooler = o->AddComponent<Velto_ObjectPooler>();
    // The entry at index k serves the kind with value k. Entry() relies on this when it casts a
    // kind straight to an index, so the two must stay in step.
    pooler->Objects.resize(6);
    for (int k = 0; k < 6; ++k) {
      pooler->Objects[static_cast<size_t>(k)].objType = static_cast<objTypes>(k);
      pooler->Objects[static_cast<size_t>(k)].Prefab = "Thing";
    }
  }
  rt::SceneObject* Spawn(objTypes kind, rt::Vec3 at = {}, rt::Transform* parent = nullptr) {
    return pooler->SpawnFromPool(kind, at, rt::Quat::Identity(), parent);
  }
  game::obj& Entry(objTypes kind) { return pooler->Objects[static_cast<size_t>(kind)]; }
  Velto_ObjectPooler* pooler = nullptr;
};

TEST_F(Pool, FirstRequestMakesOneObjectAndHandsItOut) {
  EXPECT_EQ(Velto_ObjectPooler::Instance, pooler);
  EXPECT_EQ(built, 0);  // nothing is made before the first request
  rt::SceneObject* a = Spawn(objTypes::Rabbits, {3, 0, 4});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(Entry(objTypes::Rabbits).FreeObjs.empty());
  ASSERT_EQ(Entry(objTypes::Rabbits).UsedObjs.size(), 1u);
  EXPECT_EQ(Entry(objTypes::Rabbits).UsedObjs[0].get(), a);
  // No parent: the local pose is the world pose.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().position(), (rt::Vec3{3, 0, 4}));
}

TEST_F(Pool, ObjectsComeBackFirstInFirstOut) {
  rt::SceneObject* a = Spawn(objTypes::CoinSag);
  rt::SceneObject* b = Spawn(objTypes::CoinSag);
  pooler->FreeObj(objTypes::CoinSag, a);
  pooler->FreeObj(objTypes::CoinSag, b);
  EXPECT_FALSE(a->activeSelf());
  // A returned object is switched off and moved under the pooler, away from whatever parent it was
  // lent to.
  EXPECT_EQ(&a->transform().parent()->gameObject(), &pooler->gameObject());
  EXPECT_EQ(Spawn(objTypes::CoinSag), a);
  EXPECT_EQ(Spawn(objTypes::CoinSag), b);
  EXPECT_EQ(built, 2);  // reuse creates nothing
}

TEST_F(Pool, HandsOutUnderTheParentAtTheLocalPose) {
  rt::SceneObject* bush;
  {
    rt::BuildScope scope;
    bush = rt::SceneObject::Create("Bush");
    bush->transform().SetPosition({10, 0, 10});
  }
  // The position is local to the parent: (0, 2, 0) under a bush at (10, 0, 10) ends up at (10, 2,
  // 10) in the world.
  rt::SceneObject* swarm = Spawn(objTypes::Jugnoo, {0, 2, 0}, &bush->transform());
  EXPECT_EQ(swarm->transform().parent(), &bush->transform());
  EXPECT_EQ(swarm->transform().position(), (rt::Vec3{10, 2, 10}));
}

TEST_F(Pool, GivingBackTwiceOrUnderAnotherKindKeepsTheListsRight) {
  rt::SceneObject* a = Spawn(objTypes::Mark);
  pooler->FreeObj(objTypes::Mark, a);
  pooler->FreeObj(objTypes::Mark, a);
  EXPECT_EQ(Entry(objTypes::Mark).FreeObjs.size(), 1u);
  EXPECT_TRUE(Entry(objTypes::Mark).UsedObjs.empty());

  rt::SceneObject* b = Spawn(objTypes::BloodParticle);
  pooler->FreeObj(objTypes::Rabbits, b);  // wrong kind
  EXPECT_TRUE(b->activeSelf());
  // With the wrong kind the object is still moved under the pooler, but it stays active and on its
  // own kind's used list, and the other kind's free list gains nothing.
  EXPECT_EQ(&b->transform().parent()->gameObject(), &pooler->gameObject());
  EXPECT_EQ(Entry(objTypes::BloodParticle).UsedObjs.size(), 1u);
  EXPECT_TRUE(Entry(objTypes::Rabbits).FreeObjs.empty());
}

TEST_F(Pool, AKindWithoutEntryGivesNothingAndSaysSo) {
  EXPECT_EQ(Spawn(objTypes::None), nullptr);
  // Cutting the table to three entries leaves CoinSag without one. The request must return null
  // and log the kind by name rather than read past the end.
  pooler->Objects.resize(3);
  EXPECT_EQ(Spawn(objTypes::CoinSag), nullptr);
  EXPECT_TRUE(Logged("Velto_ObjectPooler: no pool entry for kind CoinSag"));
}

TEST_F(Pool, WarmingMakesSparesAheadAndCountsWhatIsOut) {
  rt::SceneObject* out = Spawn(objTypes::Rabbits);
  // Warm's number is a total of used and free together: one is out, so reaching 3 builds two
  // spares. Asking for 2 afterwards adds nothing.
  pooler->Warm(objTypes::Rabbits, 3);
  EXPECT_EQ(built, 3);  // the one out counts
  EXPECT_EQ(Entry(objTypes::Rabbits).FreeObjs.size(), 2u);
  for (auto& r : Entry(objTypes::Rabbits).FreeObjs) EXPECT_FALSE(r->activeSelf());
  pooler->Warm(objTypes::Rabbits, 2);  // already enough
  pooler->Warm(objTypes::None, 5);     // no entry: nothing
  EXPECT_EQ(built, 3);
  // The spares are handed out before anything new is made.
  EXPECT_NE(Spawn(objTypes::Rabbits), out);
  EXPECT_NE(Spawn(objTypes::Rabbits), nullptr);
  EXPECT_EQ(built, 3);
  // Both spares are out by now, so three objects are in use and this request has to build the
  // fourth.
  Spawn(objTypes::Rabbits);
  EXPECT_EQ(built, 4);
}

TEST_F(Pool, AnObjectDestroyedWhileFreeIsNotHandedOut) {
  rt::SceneObject* a = Spawn(objTypes::Rabbits);
  pooler->FreeObj(objTypes::Rabbits, a);
  rt::Destroy(a);
  Frames(1);
  rt::SceneObject* b = Spawn(objTypes::Rabbits);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
  // The count is the proof that a new object was built; comparing b with a would not do, as a new
  // object may sit at the old address.
  EXPECT_EQ(built, 2);
}

}  // namespace
