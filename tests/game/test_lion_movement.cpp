/*
 * Drives the lion's movement controller through simulated frames and checks turning, distance,
 * stamina, obstacles and flight. The fixture lays the ground and a camera, each test creates its
 * own lion, and a few frames or a second pass before input is given. Control goes in through the
 * input axes or FlyButton, and results are read back from the controller's fields, its animator
 * and its transform. Preferences and the UI manager are shared state, so they are set before the
 * step that reads them. Most expected numbers are rates per second worked out at 60 frames a
 * second.
 */
#include <algorithm>
#include <cmath>

#include "CreatureFixture.h"
#include "loop/Input.h"
#include "math/MathUtil.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"

namespace {

using game::LionMainController;

// Yaw of a rotation in degrees, 0 = north (+Z), 90 = east.
float Yaw(const rt::Transform& t) {
  // atan2 takes x first, so the angle grows from north toward east: a forward of (1, 0, 0) gives
  // atan2(1, 0), which is 90 degrees.
  rt::Vec3 f = t.forward();
  return rt::WrapAngle360(std::atan2(f.x, f.z) * rt::kRad2Deg);
}

class LionMove : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    Camera();
  }
};

TEST_F(LionMove, SetUpTakesTheActiveLionsStats) {
  // Both preferences are stored before the lion is created, so its start-up finds them.
  rt::Prefs::SetInt("ActiveLionIndex", 4);  // Scar: attack 34, health 105, stamina 105, speed 120, mobility 105
  rt::Prefs::SetInt("ScarLevel", 2);
  LionMainController* lion = Lion();
  Frames(1);
  // Level 2 multiplies the base stats by 1.1: attack 34 becomes 37.4, health and stamina 105
  // become 115.5.
  EXPECT_FLOAT_EQ(lion->Damage, 34 * 1.1f);
  EXPECT_FLOAT_EQ(lion->My_Kavo_Health->Health.MaxValue, 105 * 1.1f);
  EXPECT_FLOAT_EQ(lion->Stamina.CurrentValue, 105 * 1.1f);
  // The animator's multipliers use the base stats without the level's 1.1. Mobility 105 gives a
  // SpeedMultiplier of 1.0, while speed 120 feeds AtkMultiplier and gives 1.15.
  EXPECT_NEAR(lion->animator->GetFloat("SpeedMultiplier"), (105 - 95) / 200.0f + 0.95f, 1e-6);
  EXPECT_NEAR(lion->animator->GetFloat("AtkMultiplier"), (120 - 90) / 150.0f + 0.95f, 1e-6);
}

TEST_F(LionMove, TurnsTowardTheJoystickByFiveTimesFrameTime) {
  LionMainController* lion = Lion({0, 0, 0}, 90);  // facing east, camera looks north
  Frames(2);
  rt::Input::SetAxis("Vertical", 1);
  const float before = lion->DistTravelled;
  Frames(1);
  // One frame covers 5/60 of the 90 degree turn.
  EXPECT_NEAR(Yaw(lion->transform()), 90 - 90 * 5.0f / 60.0f, 0.05f);
  EXPECT_FLOAT_EQ(lion->Velocity, 1);
  // Full deflection adds 0.2 a second to the counter, which at 60 frames a second is 1/300 a
  // frame.
  EXPECT_NEAR(lion->DistTravelled - before, 1.0f / 300.0f, 1e-6);
  EXPECT_FLOAT_EQ(lion->animator->GetFloat("vertical"), 1);
  Seconds(3);
  // Each frame removes a twelfth of the angle that is left, so after 180 frames almost nothing of
  // the 90 degrees remains. The yaw nears 0 from above and so does not wrap round to 360.
  EXPECT_NEAR(Yaw(lion->transform()), 0, 0.5f);
  EXPECT_GT(lion->transform().position().z, 5);  // the run's own motion carries it north
}

TEST_F(LionMove, TheDistanceTravelledIsTheSameAtEveryFrameRate) {
  LionMainController* lion = Lion({0, 0, 0}, 0);
  Frames(2);
  rt::Input::SetAxis("Vertical", 1);
  // Five seconds of full deflection count one unit a second (a 300th per frame at 60 fps).
  for (float fps : {30.0f, 60.0f, 120.0f, 144.0f}) {
    // The counter is not reset between rates, so each round measures its own difference.
    const float before = lion->DistTravelled;
    const int frames = static_cast<int>(std::lround(5 * fps));
    for (int i = 0; i < frames; ++i) rt::Engine::Get().Tick(1.0f / fps);
    EXPECT_NEAR(lion->DistTravelled - before, 1.0f, 1e-3) << fps << " fps";
  }
}

TEST_F(LionMove, HeldStraightAtAThinTrunkTheLionGoesRoundIt) {
  // An acacia trunk 6 m ahead: dead on the lion's line, a little to one side,
  // and a wall met at an angle.
  struct Case {
    const char* what;
    rt::Vec3 at;
    rt::Vec3 wall;  // zero: a trunk
  };
  const Case cases[] = {{"head-on", {0, 0, 6}, {}}, {"off centre", {0.2f, 0, 6}, {}}, {"wall", {0, 0, 7}, {8, 3, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::SceneObject* tree = rt::SceneObject::Create("Acacia");
    tree->transform().SetPosition(c.at);
    // A positive wall width selects the box; the trunk cases leave the size at zero.
    if (c.wall.x > 0) {
      tree->transform().SetRotation(rt::Quat::Euler(0, 30, 0));
      auto* box = tree->AddComponent<rt::BoxCollider>();
      box->size = c.wall;
      // Raising the centre by half the height stands the wall on the ground: 3 high, centre at
      // 1.5.
      box->center = {0, c.wall.y / 2, 0};
      box->isStatic = true;
    } else {
      auto* trunk = tree->AddComponent<rt::CapsuleCollider>();
      trunk->radius = 0.29f;
      trunk->height = 4;
      trunk->center = {0, 2, 0};
      trunk->isStatic = true;
    }
    LionMainController* lion = Lion({0, 0, 0}, 0);
    Frames(2);
    rt::Input::SetAxis("Vertical", 1);
    float furthest = 0;
    // The lion has 12 seconds to get 3 m beyond the obstacle's centre, z 9 for a trunk and z 10
    // for the wall. The largest z is kept, so stepping back while going round does not count
    // against it.
    for (int k = 0; k < 60 * 12 && furthest < c.at.z + 3; ++k) {
      Frames(1);
      furthest = std::max(furthest, lion->transform().position().z);
    }
    EXPECT_GT(furthest, c.at.z + 3) << "held at " << lion->transform().position().z;
    // The stick is released and both objects are removed before the next case, which starts
    // another lion from the same spot.
    rt::Input::SetAxis("Vertical", 0);
    rt::Destroy(&lion->gameObject());
    rt::Destroy(tree);
    Frames(2);
  }
}

TEST_F(LionMove, ADeflectionInsideTheDeadZoneCountsButDoesNotTurn) {
  LionMainController* lion = Lion({0, 0, 0}, 90);
  Frames(2);
  rt::Input::SetAxis("Horizontal", -0.07f);
  rt::Input::SetAxis("Vertical", 0.07f);
  Frames(10);
  EXPECT_NEAR(Yaw(lion->transform()), 90, 0.01f);
  // The deflection is the length of both axes together, sqrt(0.0098) or about 0.099, and Velocity
  // reports it although the heading stays put.
  EXPECT_NEAR(lion->Velocity, std::sqrt(2 * 0.07f * 0.07f), 1e-5);
}

TEST_F(LionMove, StaminaDrainsWhileRunningPausesThenRecovers) {
  LionMainController* lion = Lion();
  Frames(1);
  ASSERT_FLOAT_EQ(lion->Stamina.CurrentValue, 100);  // Simba at level 1
  rt::Input::SetAxis("Vertical", 1);
  Seconds(10);
  // Running drains 5 a second, so 10 seconds take 50 and 20 seconds empty the bar.
  EXPECT_NEAR(lion->Stamina.CurrentValue, 50, 0.05f);
  Seconds(10);
  EXPECT_FLOAT_EQ(lion->Stamina.CurrentValue, 0);
  Seconds(2);  // running on an empty bar: still allowed to, and it stays empty
  EXPECT_FLOAT_EQ(lion->Stamina.CurrentValue, 0);
  EXPECT_TRUE(lion->CanRun);

  rt::Input::SetAxis("Vertical", 0);
  Frames(1);
  // CanRun is lost when the stick is released on an empty bar, not at the moment the bar runs out.
  EXPECT_FALSE(lion->CanRun);
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(lion->Stamina.CurrentValue, 0);  // the 3 s pause
  Seconds(1.1f);
  // About 4 seconds have passed since release: 3 of pause and 1 of recovery at 15 a second.
  EXPECT_NEAR(lion->Stamina.CurrentValue, 15, 0.6f);

  // Running again below half costs nothing and does not stop the recovery.
  rt::Input::SetAxis("Vertical", 1);
  const float s0 = lion->Stamina.CurrentValue;
  Seconds(1);
  EXPECT_NEAR(lion->Stamina.CurrentValue, s0 + 15, 0.6f);
  EXPECT_FALSE(lion->useStamina);
  // At 15 a second the bar needs about 1.3 seconds to get from 30 to half.
  Seconds(2.5f);  // past half the bar: running drains again
  EXPECT_TRUE(lion->CanRun);
  EXPECT_TRUE(lion->useStamina);
  const float s1 = lion->Stamina.CurrentValue;
  Seconds(1);
  EXPECT_NEAR(lion->Stamina.CurrentValue, s1 - 5, 0.1f);
}

TEST_F(LionMove, ExactlyPointEightIsNotRunning) {
  LionMainController* lion = Lion();
  Frames(1);
  // The threshold is strict: 0.8 itself costs no stamina, 0.81 does.
  rt::Input::SetAxis("Vertical", 0.8f);
  Seconds(2);
  EXPECT_FLOAT_EQ(lion->Stamina.CurrentValue, 100);
  EXPECT_FALSE(lion->useStamina);
  rt::Input::SetAxis("Vertical", 0.81f);
  Seconds(1);
  EXPECT_LT(lion->Stamina.CurrentValue, 100);
}

TEST_F(LionMove, TakeOffClimbsTowardTheSliderAndLandsOnlyOnTheGroundWhileFalling) {
  game::GameUIManager* ui = Ui();
  LionMainController* lion = Lion();
  Seconds(1);  // settled on the ground
  // Hidden by hand so that their return on landing can be seen.
  ui->AttackButtons->SetActive(false);

  ui->isFlying = true;
  ui->FlyingSlider->SetValue(30);
  lion->FlyButton(true);
  // The state and physics switch at once, but AllowFly stays false until the clip's event, so the
  // climb cannot begin early.
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Fly);
  EXPECT_FALSE(lion->_BoxCollider->enabled());
  EXPECT_FALSE(lion->_rb->useGravity());
  EXPECT_FALSE(lion->animator->applyRootMotion);
  EXPECT_TRUE(lion->animator->GetBool("Fly"));
  EXPECT_FALSE(lion->AllowFly);
  Seconds(1);  // the take-off clip's event allows the climb
  EXPECT_TRUE(lion->AllowFly);

  // Half the remaining gap per second.
  lion->transform().SetPosition({0, 10, 0});
  Frames(1);
  EXPECT_NEAR(lion->transform().position().y, 10 + 20 * 0.5f / 60.0f, 0.01f);
  Seconds(10);
  // After 10 seconds about 0.13 of the 20 m gap is left, hence the tolerance of 0.2.
  EXPECT_NEAR(lion->transform().position().y, 30, 0.2f);
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Fly);

  ui->isFlying = false;
  lion->FlyButton(false);
  // Switching flight off only starts the fall; the state returns to Ground on contact.
  EXPECT_TRUE(lion->isFalling);
  EXPECT_TRUE(lion->_rb->useGravity());
  EXPECT_TRUE(lion->_BoxCollider->enabled());
  Seconds(6);
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Ground);
  EXPECT_FALSE(lion->isFalling);
  EXPECT_FALSE(lion->AllowFly);
  EXPECT_TRUE(lion->animator->applyRootMotion);
  EXPECT_TRUE(ui->AttackButtons->activeSelf());  // level 3: the attacks come back
  EXPECT_NEAR(lion->transform().position().y, 0, 0.2f);
}

TEST_F(LionMove, LandingInTheTutorialKeepsTheAttacksHidden) {
  // Level 1 is the tutorial, where landing must not bring the attack buttons back.
  game::MainMenu::levelNumber = 1;
  game::GameUIManager* ui = Ui();
  LionMainController* lion = Lion();
  Seconds(1);
  ui->AttackButtons->SetActive(false);
  lion->FlyButton(true);
  Seconds(1);
  lion->transform().SetPosition({0, 6, 0});
  lion->FlyButton(false);
  Seconds(4);
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Ground);
  EXPECT_FALSE(ui->AttackButtons->activeSelf());
}

TEST_F(LionMove, TouchingTheGroundInPoweredFlightDoesNotLand) {
  game::GameUIManager* ui = Ui();
  LionMainController* lion = Lion();
  Seconds(1);
  ui->isFlying = true;
  ui->FlyingSlider->SetValue(0);  // skimming the ground
  lion->FlyButton(true);
  Seconds(4);
  // Contact alone does not land the lion; it must also be falling.
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Fly);
  // Toggled down while already touching: it lands at once.
  ui->isFlying = false;
  lion->FlyButton(false);
  // The lion is already touching, so landing cannot depend on a new contact beginning.
  Frames(2);
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Ground);
}

TEST_F(LionMove, EndingFlightOverNothingKeepsFalling) {
  LionMainController* lion = Lion({300, 0, 300});  // beyond the ground's edge
  Frames(2);
  lion->FlyButton(true);
  Seconds(1);
  lion->FlyButton(false);
  Seconds(3);
  // With no ground below there is no contact, so the state stays Fly however long the fall lasts.
  EXPECT_EQ(lion->CurrentState, LionMainController::State::Fly);
  EXPECT_LT(lion->transform().position().y, -13);
}

}  // namespace
