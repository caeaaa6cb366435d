// The ability buttons' cooldowns, the hunt lock, flight and the texts of the
// heads-up display, in a career level under the player's control.
#include "SessionFixture.h"
#include "cameras/CameraManager.h"
#include "hud/FillImageEffect.h"
#include "lion/LionMainController.h"
#include "session/TimeManager.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {

using game::GameUIManager;
using B = game::GameUIManager::_buttonType;

// Brings a career level to the point where the player has control and gives the tests the
// interface, the lion and the buttons by kind. Each test calls Play first, because ui and lion are
// null until then.
class HudTest : public SessionTest {
 protected:
  // Career level 5 with the controls in the player's hands: the story read
  // at once (before the animals are out, so the introduction is empty).
  void Play() {
    StartCareer(5);
    ASSERT_TRUE(ReadStory());
    // The level clock starting is the sign that control has passed to the player; the wait gives
    // up after 2 s.
    ASSERT_TRUE(RunUntil([] { return game::TimeManager::Instance->IstimeStart; }, 2));
    ui = GameUIManager::Instance;
    lion = game::GameManager::Instance->My_BlendTreeController.get();
    ASSERT_TRUE(ui && lion);
  }
  // The enum value is the index into Buttons, so the order of the two has to match.
  rt::Button* Btn(B b) { return ui->Buttons[static_cast<size_t>(b)].Btn.get(); }
  float Fill(B b) { return ui->Buttons[static_cast<size_t>(b)].FillImg->fillAmount; }

  GameUIManager* ui = nullptr;
  game::LionMainController* lion = nullptr;
};

TEST_F(HudTest, FireDrainsForTwoSecondsThenRefillsForOneBeforeItCanBeUsedAgain) {
  Play();
  ASSERT_TRUE(Press("Fire"));
  EXPECT_FALSE(Btn(B::Fire)->interactable);
  EXPECT_FLOAT_EQ(Fill(B::Fire), 1);
  Seconds(1);
  // The drain takes 2 s, so 1 s leaves a half and 1.98 s about 0.01. At 2.5 s the 1 s refill is
  // half done, and at 3.05 s the button is back.
  EXPECT_NEAR(Fill(B::Fire), 0.5f, 0.02f);
  Seconds(0.98f);
  EXPECT_LT(Fill(B::Fire), 0.03f);
  Seconds(0.52f);
  EXPECT_NEAR(Fill(B::Fire), 0.5f, 0.03f);
  EXPECT_FALSE(Btn(B::Fire)->interactable);
  // A press during the refill has to be refused, even though the fill is rising again.
  EXPECT_FALSE(Press("Fire"));
  Seconds(0.55f);
  EXPECT_TRUE(Btn(B::Fire)->interactable);
}

TEST_F(HudTest, PausingFreezesTheCooldownTheTimerAndResumingContinuesThem) {
  Play();
  ASSERT_TRUE(Press("Jump"));
  Seconds(1);
  const float fill = Fill(B::Jump);
  const float left = game::TimeManager::Instance->RemainingTime;
  ASSERT_TRUE(Press("PauseButton"));
  EXPECT_EQ(rt::Time::timeScale(), 0);
  EXPECT_TRUE(ui->PanelShown(GameUIManager::_panelType::PausePanel));
  // Five seconds would outlast the whole cooldown, so an unchanged fill shows that it follows the
  // scaled time.
  Seconds(5);
  EXPECT_FLOAT_EQ(Fill(B::Jump), fill);
  EXPECT_FLOAT_EQ(game::TimeManager::Instance->RemainingTime, left);
  EXPECT_FALSE(Btn(B::Jump)->interactable);
  ASSERT_TRUE(Press("ResumeButton"));
  EXPECT_EQ(rt::Time::timeScale(), 1);
  EXPECT_FALSE(ui->PanelShown(GameUIManager::_panelType::PausePanel));
  // One second before the pause and 1.05 s after it complete the cooldown, with the paused time
  // left out.
  Seconds(1.05f);
  EXPECT_TRUE(Btn(B::Jump)->interactable);
  EXPECT_LT(game::TimeManager::Instance->RemainingTime, left - 1.0f);
}

TEST_F(HudTest, AHuntLocksFireFlyAndHuntWhileClawAndJumpStayUsable) {
  Play();
  ASSERT_TRUE(Press("Hunt"));
  EXPECT_TRUE(lion->isHunting);
  EXPECT_TRUE(Btn(B::Attack)->interactable);
  EXPECT_TRUE(Btn(B::Jump)->interactable);
  EXPECT_FALSE(Btn(B::Fire)->interactable);
  EXPECT_FALSE(Btn(B::Fly)->interactable);
  EXPECT_FALSE(Btn(B::Hunt)->interactable);
  // The search runs its 9 s, then the hunt ends: everything is usable again
  // and the hunt button refills over 12 s.
  ASSERT_TRUE(RunUntil([&] { return !lion->isHunting && Btn(B::Fire)->interactable; }, 12));
  EXPECT_TRUE(Btn(B::Hunt)->interactable);
  // The refill has already begun by the time the wait ends, so the gain is measured from here: 6 s
  // of 12 s is a half.
  const float f0 = Fill(B::Hunt);
  Seconds(6);
  EXPECT_NEAR(Fill(B::Hunt) - f0, 0.5f, 0.05f);
}

TEST_F(HudTest, FlyTogglesTheSliderTheCameraAndHidesTheAttackButtons) {
  Play();
  // On the ground the getter gives this fixed value; in flight it passes on the slider's own, as
  // checked below.
  EXPECT_FLOAT_EQ(ui->GetFlySliderValue(), -13);
  ASSERT_TRUE(Press("Fly"));
  EXPECT_TRUE(ui->isFlying);
  EXPECT_TRUE(ui->FlyingSlider->gameObject().activeInHierarchy());
  EXPECT_FALSE(ui->AttackButtons->activeSelf());
  EXPECT_FLOAT_EQ(ui->GetFlySliderValue(), ui->FlyingSlider->value());
  EXPECT_EQ(game::CameraManager::Instance->Active_CVC->name, "FlyCam");
  EXPECT_FALSE(Press("Fly"));  // locked for 1.5 s
  // Waits out the lock, so that the second press is taken and ends the flight.
  Seconds(1.6f);
  ASSERT_TRUE(Press("Fly"));
  EXPECT_FALSE(ui->isFlying);
  EXPECT_FALSE(ui->FlyingSlider->gameObject().activeInHierarchy());
  EXPECT_FALSE(ui->AttackButtons->activeSelf());  // back only when the lion lands
  EXPECT_EQ(game::CameraManager::Instance->Active_CVC->name, "GroundCam");
}

TEST_F(HudTest, TheScrollOpensForEachNewTaskButNotTheLastAndTellsWhoToBringHome) {
  Play();
  // Closed by hand before each call, so an open scroll can only come from that call. With three
  // tasks in all, the third call is for the last one.
  ui->Scroll->SetActive(false);
  std::vector<bool> opened;
  for (int i = 0; i < 3; ++i) {
    ui->NextTask(3);
    opened.push_back(ui->Scroll->activeSelf());
    ui->Scroll->SetActive(false);
  }
  EXPECT_EQ(opened, (std::vector<bool>{true, true, false}));
  ui->BringEmHome("Cub");
  EXPECT_TRUE(ui->Scroll->activeSelf());
  // The spaces around the text are part of what is compared.
  EXPECT_EQ(ui->TaskdetailsText->text, " Bring Your Cub Home  ");
}

TEST_F(HudTest, TheStaminaBarFollowsTheLionUntilTheLevelEnds) {
  Play();
  lion->Stamina.CurrentValue = 40;
  Seconds(0.1f);
  // The margin covers both the recovery during the 0.1 s and the rounding of the shown number.
  EXPECT_NEAR(ui->StaminaBar->CrntValue, 40, 1.5f);  // it recovers meanwhile
  game::GameManager::Instance->GameOver(false);
  lion->Stamina.CurrentValue = 12;
  // Read before any more time passes, so it is the last value drawn in play. A bar that still
  // followed the lion would move toward 12.
  const float shown = ui->StaminaBar->CrntValue;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(ui->StaminaBar->CrntValue, shown);
  EXPECT_FALSE(ui->JoyStick->activeSelf());
}

}  // namespace
