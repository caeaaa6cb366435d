/*
 * Plays the hunt from the button press through the scan, the choice of a target, the run and the
 * leap to the strike or the giving up. Prey comes from the spawner's list, because that is what
 * the scan walks, and its AI is then switched off so that distances stay under the test's control.
 * A target is chosen by calling TargetFound once an animal is marked, in place of a tap on the
 * screen. Each ending is judged by isHunting, hasTarget, experience and achievements 1 and 4,
 * which tell a strike from a hunt that caught nothing.
 */
#include <functional>
#include <string>

#include "CreatureFixture.h"
#include "wildlife/EnemyManager.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace {

using game::EnemyType;
using game::LionMainController;

class Hunt : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    Camera();
    MetaManagers();
    game::BuildObjectPooler();
    em = game::BuildEnemyManager()->GetComponent<game::EnemyManager>();
    lion = Lion();
    Frames(2);
  }
  // An animal on the spawner's list, its mind off so it stands where put.
  game::EnemyAI* Listed(EnemyType type, rt::Vec3 at) {
    rt::SceneObject* p;
    {
      rt::BuildScope scope;
      p = rt::SceneObject::Create("Point");
      p->transform().SetPosition(at);
      // Turned to face south, toward a lion at the origin.
      p->transform().SetRotation(rt::Quat::Euler(0, 180, 0));
    }
    // New animals go to the end of the list, so the count before spawning is the index of the one
    // just added.
    const int before = em->EnemyCount();
    em->SpawnEnemies({type}, {&p->transform()}, EnemyType::None, 0, EnemyType::None, 0, nullptr);
    game::EnemyAI* ai = em->EnemyAt(before)->GetComponent<game::EnemyAI>();
    Frames(1);
    // The AI gets one frame before it is switched off, and from then on the animal stays where it
    // was put.
    ai->SetEnabled(false);
    return ai;
  }
  float Until(const std::function<bool()>& pred, float limit = 30) {
    const float start = rt::Time::time();
    while (!pred() && rt::Time::time() - start < limit) Frames(1);
    return rt::Time::time() - start;
  }
  // The hunt button's 9 s window, as the interface closes it.
  void CloseWindowAfter(float seconds) {
    Seconds(seconds);
    // No interface exists in this fixture to close the window, so the flag is cleared by hand.
    lion->isHunting = false;
  }
  int Xp() const { return rt::Prefs::GetInt("Xp", 0); }
  float HealthOf(game::EnemyAI* ai) { return ai->gameObject().GetComponent<game::Kavo_Health>()->Health.CurrentValue; }

  game::EnemyManager* em = nullptr;
  LionMainController* lion = nullptr;
};

TEST_F(Hunt, TheScanMarksAnimalsWithinEightyOnePerFrame) {
  game::EnemyAI* near1 = Listed(EnemyType::Zebra, {0, 0, 40});
  game::EnemyAI* far = Listed(EnemyType::Goat, {0, 0, 85});
  // Its distance is about 63, from 20 across and 60 ahead, so it is within 80, while the goat at
  // 85 is not.
  game::EnemyAI* near2 = Listed(EnemyType::Sheep, {20, 0, 60});
  lion->HuntAttack();
  EXPECT_TRUE(lion->isHunting);
  // The first term is zero, leaving 0.95 plus 0.4 for the hunt, or 1.35. The multiplier falls back
  // to 0.95 when a hunt ends.
  EXPECT_EQ(lion->animator->GetFloat("SpeedMultiplier"), (90 - 90) / 150.0f + 0.95f + 0.4f);
  Seconds(1.5f);
  EXPECT_TRUE(lion->HuntParticles[0]->activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(lion->HuntParticles[0]->activeSelf());
  Until([&] { return near1->MarkisActivated; }, 1);
  EXPECT_FALSE(near2->MarkisActivated);  // the next animal comes a frame later
  // The sheep is third on the list, after a goat that is passed over without a mark, so it needs a
  // few more frames.
  Frames(3);
  EXPECT_TRUE(near2->MarkisActivated);
  EXPECT_FALSE(far->MarkisActivated);
}

TEST_F(Hunt, AWindowWithoutATapEndsTheHuntWithItsExperience) {
  rt::Prefs::SetInt("XpLvl", 1);
  game::EnemyAI* zebra = Listed(EnemyType::Zebra, {0, 0, 40});
  const int xp = Xp(), a1 = Ach(1);
  lion->HuntAttack();
  CloseWindowAfter(9);
  Frames(4);  // the pass under way finishes
  EXPECT_FALSE(lion->isHunting);
  EXPECT_FALSE(zebra->MarkisActivated);
  // Experience is the level plus one even without a catch: 2 at level 1 here, and 1 in the next
  // test, where no level is set.
  EXPECT_EQ(Xp(), xp + 2);
  EXPECT_EQ(Ach(1), a1);  // no strike, no hunt achievement
  EXPECT_FLOAT_EQ(lion->animator->GetFloat("SpeedMultiplier"), 0.95f);
}

TEST_F(Hunt, WithNoAnimalLeftTheScanIdlesUntilTheWindowCloses) {
  const int xp = Xp();
  lion->HuntAttack();
  CloseWindowAfter(9);
  Frames(2);
  EXPECT_FALSE(lion->isHunting);
  EXPECT_EQ(Xp(), xp + 1);
}

// One kind of prey with the distance, animation and delays expected of its leap. The strike and
// ending times add up to 2.5 seconds in both cases, so a later strike leaves a shorter ending.
struct LeapCase {
  const char* name;
  EnemyType type;
  float stop;     // where the leap trigger fires
  const char* trigger;
  float strike;   // seconds from the leap to the 300 damage
  float ending;   // seconds from the strike to the hunt's end
};

class Leap : public Hunt, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(Leap, RunsAtTheTargetSlowsItLeapsAndStrikes) {
  const LeapCase c = GetParam();
  game::EnemyAI* prey = Listed(c.type, {0, 0, 30});
  const int a4 = Ach(4), a1 = Ach(1);
  lion->HuntAttack();
  Until([&] { return prey->MarkisActivated; }, 5);
  lion->TargetFound(&prey->transform());
  Frames(1);
  EXPECT_FALSE(prey->MarkisActivated);  // all marks go when the search ends
  EXPECT_TRUE(lion->hasTarget);

  rt::Animator* preyAnim = prey->_anim.get();
  Until([&] { return preyAnim->speed < 1; }, 10);
  // The prey is slowed 3.5 units before the leap distance: at about 8.5 for the hyena and 11 for
  // the zebra.
  EXPECT_NEAR(lion->Dist, c.stop + 3.5f, 0.5f);
  EXPECT_FLOAT_EQ(preyAnim->speed, 0.1f);

  // The animator may already have used up the trigger and entered the state of that name, so
  // either one counts as the leap.
  Until([&] { return lion->animator->GetTrigger(c.trigger) || lion->animator->currentState() == c.trigger; }, 10);
  EXPECT_LE(lion->Dist, c.stop);
  // The lower bound makes sure the leap begins on reaching the distance, not well after passing
  // it.
  EXPECT_GT(lion->Dist, c.stop - 0.5f);
  const float full = HealthOf(prey);
  const float toStrike = Until([&] { return HealthOf(prey) < full || prey->isDead; }, 5);
  EXPECT_NEAR(toStrike, c.strike, 1.5f / 60);
  EXPECT_TRUE(prey->isDead);  // 300 damage
  // The slowdown must be lifted at the strike, or the animal's animation would go on at a tenth of
  // its speed.
  EXPECT_FLOAT_EQ(preyAnim->speed, 1);
  EXPECT_EQ(Ach(4), a4 + 1);
  const float toEnd = Until([&] { return !lion->hasTarget; }, 5);
  EXPECT_NEAR(toEnd, c.ending, 1.5f / 60);
  EXPECT_EQ(Ach(1), a1 + 1);
  EXPECT_FALSE(lion->isHunting);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Leap,
    ::testing::Values(LeapCase{"Wild", EnemyType::Hyena, 5.0f, "HuntJump", 1.0f, 1.5f},
                      LeapCase{"NotWild", EnemyType::Zebra, 7.5f, "Jump", 2.0f, 0.5f}),
    [](const ::testing::TestParamInfo<LeapCase>& info) { return std::string(info.param.name); });

TEST_F(Hunt, ANearTargetIsFacedAtOnce) {
  game::EnemyAI* prey = Listed(EnemyType::Zebra, {15, 0, 0});  // due east
  lion->HuntAttack();
  Until([&] { return prey->MarkisActivated; }, 5);
  lion->TargetFound(&prey->transform());
  // Two frames are far too short for a quarter turn at one radian a second, so a near target must
  // be faced by a direct turn.
  Frames(2);
  const rt::Vec3 f = lion->transform().forward();
  EXPECT_NEAR(f.x, 1, 0.02f);
  EXPECT_NEAR(f.z, 0, 0.15f);
}

TEST_F(Hunt, AFarTargetBehindTheLionIsTurnedToAndStruck) {
  // 25 m behind: the lion turns at one radian a second, running away from it meanwhile.
  for (rt::Vec3 at : {rt::Vec3{0, 0, -25}, rt::Vec3{-3, 0, -40}}) {
    // The offsets are relative to the lion's present position and heading, because the first hunt
    // has moved it: 25 straight behind, then 40 behind and 3 to the left.
    game::EnemyAI* prey = Listed(EnemyType::Hyena, lion->transform().position() - lion->transform().forward() * -at.z +
                                                       lion->transform().right() * at.x);
    const int a4 = Ach(4);
    lion->HuntAttack();
    Until([&] { return prey->MarkisActivated; }, 5);
    lion->TargetFound(&prey->transform());
    // Also stops when the hunt is given up, so a failure shows the remaining distance at once
    // instead of waiting out the limit.
    Until([&] { return prey->isDead || !lion->hasTarget; }, 25);
    EXPECT_TRUE(prey->isDead) << "gave up at " << lion->Dist << " m";
    EXPECT_EQ(Ach(4), a4 + 1);
    Until([&] { return !lion->hasTarget; }, 5);
    Seconds(13);  // the hunt button's recharge
  }
}

// A leap that cannot reach its target ends the hunt without a strike: one
// that gains no ground soon, one that gains too little in the end.
struct OutOfReach {
  // The gap starts at 30 and shrinks at a set rate whatever the lion does, so the two cases reach
  // different limits: no progress for 3 seconds, or a total of 20 seconds.
  const char* name;
  float closingPerSecond;  // how fast the gap shrinks
  float givesUpAfter;      // seconds
};

class Unreachable : public Hunt, public ::testing::WithParamInterface<OutOfReach> {};

TEST_P(Unreachable, TheLeapGivesUpAndTheHuntEndsNormally) {
  const OutOfReach c = GetParam();
  game::EnemyAI* prey = Listed(EnemyType::Gazelle, {0, 0, 30});
  lion->HuntAttack();
  Until([&] { return prey->MarkisActivated; }, 5);
  lion->TargetFound(&prey->transform());
  const int xp = Xp(), a4 = Ach(4);
  const float start = rt::Time::time();
  const float took = Until([&] {
    // The prey is put back straight ahead every frame, so turning plays no part. In the slow case
    // the gap is still 30 - 20 = 10 at 20 seconds, outside both leap distances of 5 and 7.5.
    const float gap = 30 - c.closingPerSecond * (rt::Time::time() - start);
    prey->transform().SetPosition(lion->transform().position() + lion->transform().forward() * gap);
    return !lion->hasTarget;
  }, 30);
  EXPECT_NEAR(took, c.givesUpAfter, 0.1f);
  EXPECT_FALSE(lion->isHunting);
  // Giving up still pays the normal experience for a hunt, but the strike achievement stays as it
  // was.
  EXPECT_EQ(Xp(), xp + 1);
  EXPECT_EQ(Ach(4), a4);
  // Giving up must leave the prey at normal speed and the lion standing, with no leap still
  // waiting to fire.
  EXPECT_FLOAT_EQ(prey->_anim->speed, 1);
  EXPECT_FLOAT_EQ(lion->animator->GetFloat("vertical"), 0);
  EXPECT_TRUE(lion->animator->GetTrigger("HuntJump") == false);
}

INSTANTIATE_TEST_SUITE_P(Leaps, Unreachable,
                         ::testing::Values(OutOfReach{"Outrun", 0.0f, 3.0f}, OutOfReach{"TooSlow", 1.0f, 20.0f}),
                         [](const ::testing::TestParamInfo<OutOfReach>& info) { return std::string(info.param.name); });

}  // namespace
