/*
 * Tests the ambient wildlife and pickups: how rabbits pick and time their actions, how they are
 * spawned, recycled and replaced, how bushes release insects, and how coin bags pay out and
 * return. The fixture lays the ground, then builds the object pooler, the environment manager and
 * the coins spawner. Most tests place a reference object, ask a manager to spawn around it,
 * advance simulated time with Frames or Seconds, and read the outcome from the pooler's used
 * lists. That pooler is reached through a static instance, so objects are looked up there and not
 * returned by the spawning calls.
 */
#include <set>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "anim/Animator.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "wildlife/BushActivator.h"
#include "wildlife/CoinBag.h"
#include "wildlife/CoinsSpawner.h"
#include "wildlife/DynamicEnvManager.h"
#include "wildlife/RabbitController.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace {

using game::objTypes;
using game::RabbitController;
using game::Velto_ObjectPooler;

// The second number of an entry is its weight, so the running sums here are 1, 2 and 4. Draw 0 is
// below 1 and gives entry 0, draw 1 is below 2 and gives entry 1, and draws 2 and 3 are both below
// 4 and give entry 2.
TEST(RabbitChoice, TheFirstActionWhoseRunningWeightExceedsTheDrawWins) {
  RabbitController r;
  r.Anim = {{game::animType::Idle, 1, 2}, {game::animType::Dig, 1, 2}, {game::animType::Run, 2, 2}};
  const int want[4] = {0, 1, 2, 2};
  for (int a = 0; a < 4; ++a) EXPECT_EQ(r.ChooseAction(a), want[a]) << a;
}

// The third number is the base time, and a third of it is taken in whole seconds. For 6 the spread
// is 2, giving 4 to 7 with 8 left out; for 2 the third rounds down to 0, so the time is exactly 2.
TEST(RabbitChoice, ActionsLastTheirTimeGiveOrTakeAThird) {
  rt::Random::Seed(3);
  RabbitController r;
  r.Anim = {{game::animType::Look, 1, 2}, {game::animType::Eat, 1, 6}};
  std::set<float> six;
  // The fixed seed makes the 300 draws repeatable, and they are plenty for each of the four values
  // to turn up.
  for (int k = 0; k < 300; ++k) {
    EXPECT_FLOAT_EQ(r.ActionDuration(0), 2);
    six.insert(r.ActionDuration(1));
  }
  EXPECT_EQ(six, (std::set<float>{4, 5, 6, 7}));
}

class Ambient : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    game::BuildObjectPooler();
    env = game::BuildDynamicEnvManager()->GetComponent<game::DynamicEnvManager>();
    coins = game::BuildCoinsSpawner()->GetComponent<game::CoinsSpawner>();
    // With no initial bags, CoinSag holds only what a test causes, and its size can be compared
    // exactly.
    coins->InitialBags = 0;
  }
  // Counts only entries that still exist and are active. A used list may hold null or switched-off
  // objects, so its plain size could be too high.
  int Used(objTypes k) {
    int n = 0;
    for (auto& o : Velto_ObjectPooler::Instance->Objects[static_cast<size_t>(k)].UsedObjs) n += o && o->activeSelf();
    return n;
  }
  // A bare object with nothing but a position; it serves as the reference for spawning and
  // distance checks.
  rt::SceneObject* Player(rt::Vec3 at) {
    rt::BuildScope scope;
    auto* p = rt::SceneObject::Create("Player");
    p->transform().SetPosition(at);
    return p;
  }
  game::DynamicEnvManager* env = nullptr;
  game::CoinsSpawner* coins = nullptr;
};

TEST_F(Ambient, RabbitsLeftBehindAreRecycledAroundThePlayer) {
  rt::SceneObject* p = Player({0, 0, 0});
  env->StartSpawning(&p->transform());
  EXPECT_EQ(Used(objTypes::Rabbits), 5);
  // The literal 4 is the Rabbits pool, the same one Used looks up by name, so it must follow any
  // change in the order of objTypes.
  for (auto& o : Velto_ObjectPooler::Instance->Objects[4].UsedObjs) {
    const rt::Vec3 at = o->transform().position();
    EXPECT_NEAR(at.y, 0, 1e-3);
    EXPECT_GE(at.z, 5);  // in front of the reference
    EXPECT_LT(at.z, 20);
  }
  // Held as a raw pointer to the object itself, because the pool may move it between its lists
  // while time passes.
  rt::SceneObject* first = Velto_ObjectPooler::Instance->Objects[4].UsedObjs[0].get();
  p->transform().SetPosition({0, 0, 90});  // everyone is now more than 40 behind
  Seconds(25);
  // The pool may already have reused this very object near the player, so being active is not a
  // failure by itself. Only an active rabbit still within 30 of the old spot is.
  EXPECT_FALSE(first->activeSelf() && rt::Distance(first->transform().position(), {0, 0, 0}) < 30);
  EXPECT_EQ(Used(objTypes::Rabbits), 5);
  for (auto& o : Velto_ObjectPooler::Instance->Objects[4].UsedObjs)
    if (o && o->activeSelf()) {
      // One unit of slack over the 40 at which a rabbit counts as left behind.
      EXPECT_LT(rt::Distance(o->transform().position(), p->transform().position()), 41);
    }
}

TEST_F(Ambient, ARecycledRabbitHopsAgainInsteadOfKeepingItsBurrowPose) {
  rt::SceneObject* p = Player({0, 0, 0});
  // The player is set directly instead of through StartSpawning, which would add five rabbits;
  // this test wants to follow a single one.
  env->Player = &p->transform();
  auto& pool = Velto_ObjectPooler::Instance->Objects[static_cast<size_t>(objTypes::Rabbits)];
  env->SpawnRabbits(1, &p->transform());
  rt::SceneObject* rabbit = pool.UsedObjs[0].get();
  auto* anim = rabbit->GetComponent<rt::Animator>();
  ASSERT_TRUE(anim);
  Seconds(1.5f);
  rabbit->GetComponent<RabbitController>()->DisAppear();  // burrows, then goes back to the pool
  // Long enough for a running action to end and the burrowing to finish; the assertion below makes
  // sure the rabbit really left before reuse is tried.
  Seconds(9);
  ASSERT_FALSE(rabbit->activeSelf());
  // Take rabbits until the pool hands this one out again.
  bool reused = false;
  // The pool may hand out other rabbits first, so up to 40 are taken and the loop stops as soon as
  // the same object comes back.
  for (int k = 0; k < 40 && !reused; ++k) {
    rt::SceneObject* o = Velto_ObjectPooler::Instance->SpawnFromPool(objTypes::Rabbits, {0, 0, 8}, {}, nullptr);
    reused = o == rabbit;
  }
  ASSERT_TRUE(reused);
  // It starts afresh and goes through its turns and actions as a new one would.
  std::set<std::string> states;
  // The state is sampled after each of 480 single frames, so that a short one is not missed
  // between two samples.
  for (int k = 0; k < 60 * 8; ++k) {
    Frames(1);
    states.insert(anim->currentState());
  }
  // An animator that kept its state across the pool would still report DisAppear in the first
  // samples.
  EXPECT_FALSE(states.count("DisAppear")) << "kept its burrow pose";
  EXPECT_TRUE(states.count("Turn"));
  EXPECT_GE(states.size(), 3u);
}

TEST_F(Ambient, AKilledRabbitIsReplacedAfterItsLeavingWait) {
  rt::SceneObject* p = Player({0, 0, 0});
  env->SpawnRabbits(1, &p->transform());
  env->Player = &p->transform();
  rt::SceneObject* rabbit = Velto_ObjectPooler::Instance->Objects[4].UsedObjs[0].get();
  Seconds(1.5f);
  rabbit->GetComponent<RabbitController>()->Killed();
  Seconds(9);  // at most one action of 7 s, then 1.5 s
  EXPECT_FALSE(rabbit->activeSelf());
  // The killed rabbit is inactive, so the one counted here has to be a different object that took
  // its place.
  EXPECT_EQ(Used(objTypes::Rabbits), 1);
}

// The kind alternates from one bush to the next, not within a bush: three bushes touched in turn
// give Jugnoo, ButterFlies, Jugnoo.
TEST_F(Ambient, BushesAlternateFirefliesAndButterflies) {
  std::vector<rt::SceneObject*> bushes;
  {
    rt::BuildScope scope;
    for (int k = 0; k < 3; ++k) {
      auto* b = rt::SceneObject::Create("Bush");
      // Bushes stand 10 apart while the brush has a radius of 1, so it can touch only one at a
      // time.
      b->transform().SetPosition({10.0f * k, 0, 0});
      game::AttachBushActivator(*b, 2);
      bushes.push_back(b);
    }
  }
  rt::SceneObject* brush;
  {
    rt::BuildScope scope;
    brush = rt::SceneObject::Create("BushActivator");
    brush->tag = "BushActivator";
    // Kinematic, so the brush stays where the test puts it instead of falling.
    brush->AddComponent<rt::RigidBody>()->SetIsKinematic(true);
    auto* s = brush->AddComponent<rt::SphereCollider>();
    s->isTrigger = true;
    s->radius = 1;
  }
  const objTypes want[3] = {objTypes::Jugnoo, objTypes::ButterFlies, objTypes::Jugnoo};
  for (int k = 0; k < 3; ++k) {
    brush->transform().SetPosition({10.0f * k, 0.5f, 0});
    // Physics needs some frames to notice the overlap at the new position before the bush can
    // react.
    Frames(3);
    auto* bush = bushes[static_cast<size_t>(k)]->GetComponent<game::BushActivator>();
    ASSERT_TRUE(bush->GO) << k;
    EXPECT_EQ(bush->OT, want[k]);
    EXPECT_EQ(bush->GO->transform().parent(), &bushes[static_cast<size_t>(k)]->transform());
    // The insects hang 2 above the bush, the height passed to AttachBushActivator.
    EXPECT_EQ(bush->GO->transform().localPosition(), (rt::Vec3{0, 2, 0}));
  }
  brush->transform().SetPosition({100, 0, 100});
  Frames(3);
  // Touching no bush any more, the brush leaves no insects active, including those of the bushes
  // visited earlier.
  EXPECT_EQ(Used(objTypes::Jugnoo) + Used(objTypes::ButterFlies), 0);
}

TEST_F(Ambient, ACoinBagPaysOnceAndComesBackFifteenSecondsLaterOutsideTheTutorial) {
  struct Case {
    int mode, level;
    bool returns;
  };
  // Mode 0 at level 1 is the one combination here without a return; level 3 in the same mode and
  // level 1 in mode 1 both bring a bag back.
  for (Case c : {Case{1, 1, true}, Case{0, 3, true}, Case{0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    rt::Prefs::SetInt("ModeToPlay", c.mode);
    game::MainMenu::levelNumber = c.level;
    game::LionMainController* lion = Lion({0, 0, -30});
    auto* gm = Session(&lion->gameObject());
    coins->Player = &lion->transform();
    coins->CoinSag.clear();
    // The lion starts 30 away, so the bag can go through its first frames without being picked up.
    rt::SceneObject* bag = rt::Instantiate(game::kCoinBagTemplate, {0, 0, 0}, rt::Quat::Identity());
    auto* c0 = bag->GetComponent<game::coin>();
    Frames(2);
    lion->transform().SetPosition({0, 0, 0.5f});
    Frames(3);
    EXPECT_EQ(gm->PickedCoins, 25);
    // Pickup hides the picture of the bag at once but leaves the root object active, because the
    // particles still have to play; the root goes off within the next second.
    EXPECT_FALSE(c0->Bag->activeSelf());
    EXPECT_TRUE(c0->particles[0]->activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(bag->activeSelf());
    Seconds(13.8f);
    // The two checks bracket the fifteen seconds: about 14.8 have passed since the pickup here,
    // and about 15.2 at the next one.
    EXPECT_EQ(coins->CoinSag.size(), 0u);
    Seconds(0.4f);
    EXPECT_EQ(coins->CoinSag.size(), c.returns ? 1u : 0u);
    // Every case builds its own lion and bag, so both must be gone, along with any returned bag,
    // before the next one starts.
    rt::Destroy(&lion->gameObject());
    rt::Destroy(bag);
    for (auto& b : coins->CoinSag) rt::Destroy(b.get());
    coins->CoinSag.clear();
    Frames(1);
  }
}

TEST_F(Ambient, NewBagsLandOnTheReferencesDiagonal) {
  rt::SceneObject* p = Player({0, 0, 0});
  coins->SpawnMoneySag(4, &p->transform());
  ASSERT_EQ(coins->CoinSag.size(), 4u);
  for (auto& b : coins->CoinSag) {
    const rt::Vec3 at = b->transform().position();
    // One offset serves both x and z. The plain comparison works because the reference is at the
    // origin.
    EXPECT_FLOAT_EQ(at.x, at.z);
    EXPECT_NEAR(at.y, 0, 1e-3);
  }
}

TEST_F(Ambient, PlacementSkipsEmptySpotsAndGivesUpOnWalledOnes) {
  rt::SceneObject* nowhere = Player({1000, 0, 1000});  // no ground below
  env->SpawnRabbits(3, &nowhere->transform());
  EXPECT_EQ(Used(objTypes::Rabbits), 0);
  // A roof of rock over everything near the reference.
  {
    rt::BuildScope scope;
    auto* rock = rt::SceneObject::Create("Rock");
    rock->transform().SetPosition({0, 10, 0});
    // The box covers x and z from -100 to 100 with its underside at 9.5, so no spot near the
    // origin is open from above.
    rock->AddComponent<rt::BoxCollider>()->size = {200, 1, 200};
  }
  rt::SceneObject* p = Player({0, 0, 0});
  Frames(1);
  // Each spot is refused here, so the search has to be bounded; endless retries would hang the
  // test at this call.
  env->SpawnRabbits(2, &p->transform());
  EXPECT_EQ(Used(objTypes::Rabbits), 0);
}

}  // namespace
