/*
 * Drives the lion's attacks, eating and death through LionMainController, then steps frames and
 * checks when each delayed effect arrives. Damage zones are watched through their active flags,
 * while experience and achievements are compared with values read before the action, so earlier
 * totals do not matter. Tests that need a session, spawned prey or the button interface add them
 * on top of the common ground, camera, managers and lion. Most of the timing is checked to within
 * a frame or two, so the order of presses and waits matters.
 */
#include <functional>
#include <string>

#include "CreatureFixture.h"
#include "lion/ParticleEffect.h"
#include "rewards/DailyTaskManager.h"
#include "session/FoodCheck.h"
#include "wildlife/EnemyManager.h"

namespace {

using game::EnemyType;
using game::LionMainController;

class Combat : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    Camera();
    MetaManagers();
    lion = Lion();
    Frames(2);
  }
  // Frame by frame until pred holds (or the time runs out); the time it took.
  float Until(const std::function<bool()>& pred, float limit = 30) {
    // Measured in game time and checked once a frame, so the result can overshoot by up to a
    // frame. On a timeout it returns roughly the limit, which makes the caller's time check fail.
    const float start = rt::Time::time();
    while (!pred() && rt::Time::time() - start < limit) Frames(1);
    return rt::Time::time() - start;
  }
  int Xp() const { return rt::Prefs::GetInt("Xp", 0); }
  float HealthOf(game::EnemyAI* ai) { return ai->gameObject().GetComponent<game::Kavo_Health>()->Health.CurrentValue; }
  LionMainController* lion = nullptr;
};

TEST_F(Combat, TheComboAdvancesOneSwingPerSecondGone) {
  // The swing follows AttackNum modulo three, so the fourth press, at count 3, is back at the
  // first swing.
  const char* swings[4] = {"ClawAttack", "RightAttack", "LeftAttack", "ClawAttack"};
  for (const char* swing : swings) {
    lion->Attack();
    Seconds(0.3f);
    EXPECT_EQ(lion->animator->currentState(), swing);
    // Together with the 0.3 above this leaves 1.2 seconds between presses, enough for the count to
    // go up before the next one.
    Seconds(0.9f);
  }
  EXPECT_EQ(lion->AttackNum, 4);
  // Two presses within a second play the same swing.
  lion->Attack();
  Seconds(0.5f);
  // Each press adds its own count a second later. With presses at 0 and 0.5 seconds, the count
  // goes from 4 to 5 at 1.0 and to 6 at 1.5, so the checks at 1.1 and 1.6 see one step each.
  lion->Attack();
  Seconds(0.6f);
  EXPECT_EQ(lion->AttackNum, 5);
  Seconds(0.5f);
  EXPECT_EQ(lion->AttackNum, 6);
}

TEST_F(Combat, TheClawZoneIsOnFromPointSixToPointNineSeconds) {
  lion->Attack();
  const float on = Until([&] { return lion->EnemyDamageBox->activeSelf(); });
  // The second wait starts when the first ends, so the two are added to get the time since the
  // press.
  const float off = on + Until([&] { return !lion->EnemyDamageBox->activeSelf(); });
  EXPECT_NEAR(on, 0.6f, 1.0f / 60);
  EXPECT_NEAR(off, 0.9f, 1.5f / 60);
}

TEST_F(Combat, FireBreathBurnsFromOneToOneAndAHalfSecondsAndAlwaysPaysExperience) {
  rt::Prefs::SetInt("XpLvl", 2);
  const int xp = Xp();
  lion->FireAttack();
  EXPECT_TRUE(lion->FireParticle->activeSelf());
  auto* flame = lion->FireParticle->GetComponent<game::ParticleEffect>();
  const float on = Until([&] { return lion->EnemyFireDamageBox->activeSelf(); });
  EXPECT_NEAR(on, 1.0f, 1.0f / 60);
  EXPECT_TRUE(flame->isPlaying);
  const float off = on + Until([&] { return !lion->EnemyFireDamageBox->activeSelf(); });
  EXPECT_NEAR(off, 1.5f, 1.5f / 60);
  Seconds(0.2f);
  EXPECT_FALSE(flame->isPlaying);
  // About 1.7 seconds in, the flame has stopped but nothing is paid yet; the experience has
  // arrived by 2.7 seconds.
  EXPECT_EQ(Xp(), xp);
  Seconds(1.0f);
  EXPECT_FALSE(lion->FireParticle->activeSelf());
  EXPECT_EQ(Xp(), xp + 3);  // n + 1 at level 2, whether or not it hit
}

TEST_F(Combat, AClawKillCountsForTheSessionTheTaskAndTheAchievements) {
  game::GameManager* gm = Session(&lion->gameObject());
  auto* em = game::BuildEnemyManager()->GetComponent<game::EnemyManager>();
  rt::SceneObject* point;
  {
    rt::BuildScope scope;
    point = rt::SceneObject::Create("P");
    point->transform().SetPosition({0, 0, 2.2f});
  }
  em->SpawnEnemies({EnemyType::Sheep}, {&point->transform()}, EnemyType::None, 0, EnemyType::None, 0, nullptr);
  Frames(2);
  game::EnemyAI* sheep = em->EnemyAt(0)->GetComponent<game::EnemyAI>();
  sheep->SetEnabled(false);  // keep it in reach
  const int a5 = Ach(5), a14 = Ach(14), a21 = Ach(21), xp = Xp();
  int swings = 0;
  while (!sheep->isDead && swings < 6) {
    lion->Attack();
    // Lets the claw zone open and close and the count advance, so each pass is one complete swing.
    Seconds(1.1f);
    ++swings;
  }
  EXPECT_TRUE(sheep->isDead);
  // Health goes 50, 30, 10 and then below zero on the third hit. The loop's limit of six only
  // stops a sheep that never dies from hanging the test.
  EXPECT_EQ(swings, 3);  // 50 health, 20 a swing
  EXPECT_EQ(gm->EnemyKilled, 1);
  EXPECT_EQ(em->EnemyCount(), 0);
  EXPECT_EQ(Xp(), xp + 3);
  EXPECT_EQ(Ach(5), a5 + 1);
  EXPECT_EQ(Ach(14), a14 + 1);
  EXPECT_EQ(Ach(21), a21 + 1);
}

TEST_F(Combat, EatingHealsTwiceHoldsTheCarcassAndThenRemovesIt) {
  lion->My_Kavo_Health->Health.CurrentValue = 20;
  game::EnemyAI* goat = Animal(EnemyType::Goat, {0, 0, 2.0f}, 180, false);
  // Far more than the goat's health, so it dies at once and becomes the carcass the food check
  // must find.
  goat->gameObject().GetComponent<game::Kavo_Health>()->ApplyDamage(1000);
  Frames(3);
  ASSERT_TRUE(lion->myFoodCheck->isFood);
  ASSERT_EQ(lion->myFoodCheck->DeadAnimal.get(), &goat->gameObject());
  int changes = 0;
  lion->My_Kavo_Health->OnDamageTaken.AddListener([&] { ++changes; });
  const int xp = Xp();
  // The reference turns false once the object is destroyed, so the carcass can be tested after its
  // removal.
  rt::Ref<rt::SceneObject> carcass = &goat->gameObject();
  lion->Eat();
  // The two heals add 70 in all, from 20 to 90, and each raises the change event once.
  EXPECT_FLOAT_EQ(lion->My_Kavo_Health->Health.CurrentValue, 90);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Xp(), xp + 1);
  EXPECT_EQ(carcass->transform().parent(), lion->LionJaw.get());
  EXPECT_FALSE(lion->myFoodCheck->FoodCollider->activeSelf());
  Seconds(1.9f);
  EXPECT_TRUE(carcass);
  Seconds(0.2f);
  EXPECT_FALSE(carcass);
  // A full bar does not grow.
  lion->Eat();
  // The same 70 on top of 90 would give 160, so this shows the cap at 100.
  EXPECT_FLOAT_EQ(lion->My_Kavo_Health->Health.CurrentValue, 100);
}

TEST_F(Combat, EatingInTheTutorialOnlyPaysAndPlays) {
  game::MainMenu::levelNumber = 1;
  lion->My_Kavo_Health->Health.CurrentValue = 20;
  game::EnemyAI* goat = Animal(EnemyType::Goat, {0, 0, 2.0f}, 180, false);
  goat->gameObject().GetComponent<game::Kavo_Health>()->ApplyDamage(1000);
  Frames(3);
  const int xp = Xp();
  lion->Eat();
  Seconds(0.3f);
  EXPECT_EQ(lion->animator->currentState(), "Eat");
  EXPECT_EQ(Xp(), xp + 1);
  EXPECT_FLOAT_EQ(lion->My_Kavo_Health->Health.CurrentValue, 20);
  // Longer than the two seconds after which a carcass is removed in the test above, so it would be
  // gone by now if eating worked the same here.
  Seconds(3);
  EXPECT_NE(goat->gameObject().transform().parent(), lion->LionJaw.get());
  EXPECT_TRUE(goat->gameObject().activeSelf());
}

TEST_F(Combat, DeathPaysThreeTimesLevelPlusOneAndLosesTheLevelTwoSecondsLater) {
  Session(&lion->gameObject());
  rt::Prefs::SetInt("XpLvl", 4);
  const int xp = Xp();
  lion->My_Kavo_Health->ApplyDamage(1000);
  EXPECT_TRUE(game::EnemyAI::Dead);
  EXPECT_TRUE(lion->animator->GetBool("Death"));
  // At level 4 the pay is 3 * 4 + 1 = 13.
  EXPECT_EQ(Xp(), xp + 13);
  // The two waits end at 1.95 and 2.05 seconds, one on each side of the two-second delay.
  Seconds(1.95f);
  EXPECT_FALSE(game::GameManager::IsCompleted);
  Seconds(0.1f);
  EXPECT_TRUE(game::GameManager::IsCompleted);
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Ground);  // death leaves the state alone
}

TEST_F(Combat, ADeadLionNeitherMovesNorStrikesInItsLastTwoSeconds) {
  Session(&lion->gameObject());
  game::GameUIManager* ui = Ui();
  game::EnemyAI* sheep = Animal(EnemyType::Sheep, {0, 0, 2.2f}, 180, false);  // in reach, standing
  Frames(2);
  const float sheepHealth = HealthOf(sheep);

  // A swing and a breath begun just before the death, then every control
  // pressed and the stick held after it.
  lion->Attack();
  lion->FireAttack();
  // Death comes before the claw zone would open at 0.6 seconds and the fire zone at 1.0, so both
  // pending strikes have to be dropped.
  Seconds(0.3f);
  lion->My_Kavo_Health->ApplyDamage(1000);
  ASSERT_TRUE(lion->My_Kavo_Health->isdead);
  Frames(1);
  const int attackNum = lion->AttackNum;
  const float turned = lion->transform().eulerAngles().y;
  const float travelled = lion->DistTravelled;
  ui->ClawAttack();
  ui->FireAttack();
  ui->HuntAttack();
  ui->Jump();
  ui->Fly();
  rt::Input::SetAxis("Horizontal", 1);
  bool struck = false;
  // These 110 frames are about 1.83 seconds, long enough for both zones to have opened but short
  // of the two seconds at which the level ends.
  for (int f = 0; f < 110; ++f) {  // to just before the level is lost
    Frames(1);
    struck = struck || lion->EnemyDamageBox->activeSelf() || lion->EnemyFireDamageBox->activeSelf();
  }
  rt::Input::SetAxis("Horizontal", 0);

  EXPECT_FALSE(struck);
  EXPECT_EQ(HealthOf(sheep), sheepHealth);
  EXPECT_FALSE(sheep->isDead);
  EXPECT_LE(lion->AttackNum, attackNum + 1);  // only the swing begun alive counts on
  EXPECT_FALSE(lion->isHunting);
  EXPECT_FALSE(ui->isFlying);
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Ground);
  EXPECT_NEAR(lion->transform().eulerAngles().y, turned, 0.01f);
  EXPECT_EQ(lion->DistTravelled, travelled);
  // A press refused because the lion is dead must not lock its button either.
  for (auto& b : ui->Buttons) EXPECT_TRUE(b.Btn->interactable) << b.Btn->gameObject().name;
  // Tapping a hunt mark does not start a leap either.
  lion->TargetFound(&sheep->transform());
  EXPECT_FALSE(lion->hasTarget);
}

TEST_F(Combat, TheDistanceIsReportedWholeAtTheLevelsEnd) {
  Session(&lion->gameObject());
  lion->DistTravelled = 12.9f;
  const int a18 = Ach(18);
  game::GameManager::OnGameEnd.Raise();
  // The fraction is dropped, not rounded: 12.9 counts as 12.
  EXPECT_EQ(Ach(18), a18 + 12);
}

}  // namespace
