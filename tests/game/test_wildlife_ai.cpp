/*
 * Checks how EnemyAI chooses its state from the distance to its target, its species and the state
 * of the game: wild animals chase and bite, others freeze and flee, and idle ones wander. The
 * tests place a target with Prey, aim an animal at it with Aimed, let frames or seconds pass, and
 * then read the state, the animator flags and the target's health. Marks adds the object pool on
 * top of the same set-up to test the markers shown for animals. EnemyAI::Dead and
 * GameManager::IsCompleted are static, so a test that sets them must clear them again.
 */
#include <string>

#include "CreatureFixture.h"
#include "core/World.h"
#include "lion/Kavo_HealthBar.h"
#include "nav/NavAgent.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "session/WayPoint.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace {

using game::EnemyAI;
using game::EnemyType;
using State = game::EnemyAI::enemyStates;

// The lion as a target: a bare "Player" object with health, so the animals'
// behaviour can be measured without the lion's own moves.
struct Target {
  // Both pointers belong to the scene, not to this struct. A test that needs a second lion
  // destroys the first itself.
  rt::SceneObject* obj;
  game::Kavo_Health* health;
};

class Wildlife : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
  }
  Target Prey(rt::Vec3 at) {
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create("Lion");
    o->tag = "Player";
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<rt::RigidBody>();
    // Kinematic, so gravity and collisions do not push the target, and changes in distance come
    // from the animal alone.
    rb->SetIsKinematic(true);
    auto* body = o->AddComponent<rt::CapsuleCollider>();
    body->center = {0, 0.6f, 0};
    auto* h = o->AddComponent<game::Kavo_Health>();
    return {o, h};
  }
  // The animal's mind aimed at `target` (what the objectives would answer).
  EnemyAI* Aimed(EnemyType type, rt::Vec3 at, const Target& target) {
    EnemyAI* ai = Animal(type, at, 180, false);
    // No spawner runs in these tests, so the mind is switched on by hand, and its target is set
    // before any frame passes.
    ai->SetEnabled(true);
    ai->ThePlayer = &target.obj->transform();
    return ai;
  }
  int Calls(const std::string& clip) const { return CountLogged("play " + clip); }
};

TEST_F(Wildlife, AWildAnimalChasesThenBitesOnceEveryCycle) {
  Target lion = Prey({0, 0, 0});
  lion.health->SetHealth(100);
  // At 15 units the hyena is inside its follow range of 18 but too far to bite, so it has to start
  // with a chase.
  EnemyAI* hyena = Aimed(EnemyType::Hyena, {0, 0, 15}, lion);  // follow range 18
  Frames(2);
  EXPECT_EQ(hyena->_currentState, State::Chase);
  EXPECT_TRUE(hyena->_anim->GetBool("Run"));
  Seconds(4);
  EXPECT_EQ(hyena->_currentState, State::Attack);
  EXPECT_LE(hyena->Distance, hyena->AttackRange);
  // One bite per 2.5 s cycle, of the species' attack.
  Seconds(10);
  const float lost = 100 - lion.health->Health.CurrentValue;
  // Ten seconds hold four cycles of 2.5 s. The bounds of three and five allow for where in a cycle
  // the measuring starts and stops.
  EXPECT_GE(lost, 3 * hyena->Stats.Attack);
  EXPECT_LE(lost, 5 * hyena->Stats.Attack);
  // The loss must be a whole number of bites: a ratio of 4.0 equals its truncated value, while 3.5
  // against 3 would fail.
  EXPECT_FLOAT_EQ(lost / hyena->Stats.Attack, static_cast<float>(static_cast<int>(lost / hyena->Stats.Attack)));
}

TEST_F(Wildlife, TheBiteZoneIsOnlyOnForHalfASecondOfTheCycle) {
  Target lion = Prey({0, 0, 0});
  EnemyAI* wolf = Aimed(EnemyType::Wolf, {0, 0, 2}, lion);
  Frames(2);  // the first physics step
  ASSERT_EQ(wolf->_currentState, State::Attack);
  ASSERT_TRUE(wolf->isAttacking);
  const rt::SceneObject* bite = wolf->attackTrigger.get();
  // Measured from the start of the attack: off at 1.95 s, on at 2.05 s and off again at 2.5 s, so
  // the zone opens about two seconds into the cycle and closes at its end.
  Seconds(1.95f);
  EXPECT_FALSE(bite->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(bite->activeSelf());
  Seconds(0.45f);
  EXPECT_FALSE(bite->activeSelf());
}

TEST_F(Wildlife, ANonWildAnimalFreezesCallsOnceThenFleesAndCannotFreezeAgainAtOnce) {
  Target lion = Prey({0, 0, 0});
  // Two units away is inside the range of 2.8, so the zebra reacts at once, without an approach.
  EnemyAI* zebra = Aimed(EnemyType::Zebra, {0, 0, 2}, lion);  // attack range 2.8
  Frames(2);  // the first physics step
  EXPECT_EQ(zebra->_currentState, State::Scare2);
  EXPECT_TRUE(zebra->scare1);
  EXPECT_EQ(Calls("call_zebra"), 1);
  // Still frozen just before the six seconds are over, and the call has not been repeated while it
  // stands there.
  Seconds(5.9f);
  EXPECT_EQ(zebra->_currentState, State::Scare2);
  EXPECT_EQ(Calls("call_zebra"), 1);
  // 6 s after the freeze the flee begins, with its own call; the lion stays put.
  Seconds(0.2f);
  EXPECT_TRUE(zebra->Scaring);
  EXPECT_EQ(Calls("call_zebra"), 2);
  // The flag outlasts the freeze itself, so the lion still standing close does not freeze the
  // zebra again as it starts to run.
  EXPECT_TRUE(zebra->scare1);  // until 3 s into the flee
  Seconds(3);
  EXPECT_FALSE(zebra->scare1);
}

TEST_F(Wildlife, TheLionsDeathOrTheLevelsEndPutsEveryAnimalToIdle) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "lion dead" : "level completed");
    Target lion = Prey({0, 0, 0});
    lion.health->SetHealth(100);
    // One unit away, so this hyena would bite if the flag did not hold it back.
    EnemyAI* hyena = Aimed(EnemyType::Hyena, {0, 0, 1}, lion);
    EnemyAI* gazelle = Aimed(EnemyType::Gazelle, {3, 0, 0}, lion);
    if (which == 0)
      EnemyAI::Dead = true;
    else
      game::GameManager::IsCompleted = true;
    // More than two full bite cycles, which makes the untouched health of 100 real evidence that
    // no bite landed.
    Seconds(6);
    EXPECT_EQ(hyena->_currentState, State::Idle);
    EXPECT_EQ(gazelle->_currentState, State::Idle);
    EXPECT_FALSE(hyena->isAttacking);
    EXPECT_FLOAT_EQ(lion.health->Health.CurrentValue, 100);
    // The lion and both animals are removed and a frame passes before the flags are cleared, so
    // nothing from this round acts again or disturbs the next.
    rt::Destroy(lion.obj);
    rt::Destroy(&hyena->gameObject());
    rt::Destroy(&gazelle->gameObject());
    Frames(1);
    EnemyAI::Dead = false;
    game::GameManager::IsCompleted = false;
  }
}

TEST_F(Wildlife, AnIdleAnimalWalksToItsWanderPointThenRests) {
  // About 141 units away, so that the lion does not draw the goat out of its idle state.
  Target lion = Prey({100, 0, 100});
  EnemyAI* goat = Aimed(EnemyType::Goat, {0, 0, 0}, lion);
  Frames(2);
  EXPECT_EQ(goat->_currentState, State::Idle);
  EXPECT_TRUE(goat->isIdle);
  // RandomPos is an offset from where the goat stands, so the goal is its starting point plus that
  // offset.
  const rt::Vec3 goal = rt::Vec3{0, 0, 0} + goat->RandomPos;
  Seconds(1);
  EXPECT_TRUE(goat->_anim->GetBool("Walk"));
  Seconds(40);  // well within the 90 s before the next point
  EXPECT_NEAR(goat->transform().position().x, goal.x, 1.0f);
  EXPECT_NEAR(goat->transform().position().z, goal.z, 1.0f);
  EXPECT_FALSE(goat->_anim->GetBool("Walk"));
  EXPECT_FALSE(goat->_anim->GetBool("Run"));
  EXPECT_TRUE(goat->isIdle);
}

TEST_F(Wildlife, KillingAnAnimalGivesThreeTimesLevelPlusThree) {
  struct Case {
    int xpLvl;
    int gain;
  };
  // Level 0 gives 3 * 0 + 3 = 3 and level 4 gives 3 * 4 + 3 = 15, so the saved 10 points become 13
  // and 25.
  for (Case c : {Case{0, 3}, Case{4, 15}}) {
    rt::Prefs::SetInt("XpLvl", c.xpLvl);
    rt::Prefs::SetInt("Xp", 10);
    EnemyAI* sheep = Animal(EnemyType::Sheep, {0, 0, 0});
    Frames(1);
    sheep->gameObject().GetComponent<game::Kavo_Health>()->ApplyDamage(1000);
    EXPECT_EQ(rt::Prefs::GetInt("Xp", 0), 10 + c.gain) << "XpLvl " << c.xpLvl;
  }
}

TEST_F(Wildlife, DeathLeavesACarcassToEat) {
  EnemyAI* stag = Animal(EnemyType::Stag, {0, 0, 0});
  Frames(2);
  auto* health = stag->gameObject().GetComponent<game::Kavo_Health>();
  health->ApplyDamage(1000);
  EXPECT_TRUE(stag->isDead);
  EXPECT_EQ(stag->_currentState, State::Die);
  // The mind, the navigation agent and the body collider all go off at death, so the carcass
  // neither steers nor blocks, though its object stays active.
  EXPECT_FALSE(stag->enabled());
  EXPECT_FALSE(stag->_agent->enabled());
  EXPECT_FALSE(stag->_bodyCollider->enabled());
  EXPECT_FALSE(stag->My_Canvas->activeSelf());
  ASSERT_TRUE(health->DeathObject);
  EXPECT_TRUE(health->DeathObject->activeSelf());
  // The food tag sits on a separate death object, not on the animal itself.
  EXPECT_EQ(health->DeathObject->tag, "Food");
  EXPECT_TRUE(stag->gameObject().activeSelf());  // the body stays
  Seconds(2);
  EXPECT_EQ(stag->_anim->currentState(), "Death");
  // Eating hides the body only after a delay, which the 1.1 s wait covers.
  stag->OnEating();
  Seconds(1.1f);
  EXPECT_FALSE(stag->gameObject().activeSelf());
}

class Marks : public Wildlife {
 protected:
  void SetUp() override {
    Wildlife::SetUp();
    // The pool has to exist before the first marker is asked for, as ActivateMark takes its
    // markers from there.
    game::BuildObjectPooler();
  }
  // The markers are the pool's first entry; its list of used objects shows whether one was taken
  // twice or not given back.
  int MarksInUse() { return static_cast<int>(game::Velto_ObjectPooler::Instance->Objects[0].UsedObjs.size()); }
};

TEST_F(Marks, ShowingTwiceMakesOneMarkerAimedAtTheAnimal) {
  Target lion = Prey({0, 0, 0});
  EnemyAI* zebra = Animal(EnemyType::Zebra, {0, 0, 30});
  zebra->ActivateMark(true, &lion.obj->transform());
  zebra->ActivateMark(true, &lion.obj->transform());
  EXPECT_EQ(MarksInUse(), 1);
  EXPECT_TRUE(zebra->MarkisActivated);
  auto* wp = zebra->LockTargetBtn->GetComponent<game::WayPoint>();
  ASSERT_NE(wp, nullptr);
  EXPECT_EQ(wp->target.get(), &zebra->transform());
  EXPECT_EQ(wp->Player.get(), &lion.obj->transform());
  // Hiding is repeated as well: the second call finds no marker and must leave the count at zero.
  zebra->ActivateMark(false, nullptr);
  zebra->ActivateMark(false, nullptr);
  EXPECT_EQ(MarksInUse(), 0);
}

TEST_F(Marks, ADyingAnimalLosesItsMarkerForGood) {
  Target lion = Prey({0, 0, 0});
  EnemyAI* zebra = Animal(EnemyType::Zebra, {0, 0, 30});
  zebra->ActivateMark(true, &lion.obj->transform());
  game::BuildEnemyManager();
  // Not spawned by the spawner: the death still hides the marker.
  zebra->gameObject().GetComponent<game::Kavo_Health>()->ApplyDamage(1000);
  // After the death, neither a late request to hide nor a new one to show may change the pool, so
  // a carcass never gets a marker.
  zebra->ActivateMark(false, nullptr);
  EXPECT_EQ(MarksInUse(), 0);
  zebra->ActivateMark(true, &lion.obj->transform());
  EXPECT_EQ(MarksInUse(), 0);
  EXPECT_FALSE(zebra->MarkisActivated);
}

}  // namespace
