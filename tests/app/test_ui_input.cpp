// Pointers and keys reach the game through the same widgets as the runner's
// presses: the topmost active, interactable button takes a click.
#include <gtest/gtest.h>

#include "core/SceneObject.h"
#include "input/Controls.h"
#include "ui/PointerRouter.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "ui/Screen.h"
#include "ui/Ui.h"

namespace app {
namespace {

namespace ui = rt::ui;
using rt::Vec2;

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Log::Reset();
    rt::Input::ResetAxes();
    rt::Screen::SetSize(screen);
    canvas = ui::MakeCanvas("Canvas");
    // The look area lies under every control, as in the game's interface.
    look = ui::MakeTouchField("TouchField", canvas);
    // Two buttons overlapping in the middle of the screen; the later one is on top.
    under = ui::MakeButton("Under", canvas, ui::Anchor::Center, {-50, 0}, {200, 200}, "ButtonWide");
    over = ui::MakeButton("Over", canvas, ui::Anchor::Center, {50, 0}, {200, 200}, "ButtonWide");
    under->onClick.AddListener([this] { ++underClicks; });
    over->onClick.AddListener([this] { ++overClicks; });
    stick = ui::MakeJoystick("JoyStick", canvas, ui::Anchor::BottomLeft, {260, 260}, {340, 340});
  }
  void TearDown() override {
    rt::Engine::Reset();
    rt::Screen::Reset();
  }
  void Tap(Vec2 p) {
    router.Down(0, p, screen);
    router.Up(0, p, screen);
  }

  const Vec2 screen{1920, 1080};
  const Vec2 overlap{960, 540}, onlyUnder{960 - 130, 540}, nowhere{1700, 900};
  rt::SceneObject* canvas = nullptr;
  rt::Button* under = nullptr;
  rt::Button* over = nullptr;
  rt::Joystick* stick = nullptr;
  rt::TouchField* look = nullptr;
  ui::PointerRouter router;
  int underClicks = 0, overClicks = 0;
};

TEST_F(PointerTest, TheTopmostButtonTakesTheClick) {
  Tap(overlap);
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  Tap(onlyUnder);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(PointerTest, LockedOrHiddenButtonsDoNotReact) {
  over->interactable = false;
  Tap(overlap);
  // A locked button on top swallows the touch rather than passing it down.
  EXPECT_EQ(overClicks + underClicks, 0);
  over->gameObject().SetActive(false);
  Tap(overlap);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(PointerTest, AClickNeedsTheFingerToLiftOverTheSameButton) {
  router.Down(0, overlap, screen);
  EXPECT_TRUE(over->isPressed());
  router.Move(0, nowhere, screen);
  router.Up(0, nowhere, screen);
  EXPECT_EQ(overClicks, 0);
  EXPECT_FALSE(over->isPressed());
}

TEST_F(PointerTest, TheJoystickFollowsItsFingerAndCentresOnRelease) {
  const Vec2 centre = stick->gameObject().GetComponent<rt::RectTransform>()->ScreenRect(screen).center();
  router.Down(3, centre, screen);
  router.Move(3, {centre.x + 400, centre.y}, screen);
  EXPECT_TRUE(router.HoldsJoystick());
  EXPECT_GT(rt::Input::GetAxis("Horizontal"), 0.9f);
  EXPECT_NEAR(rt::Input::GetAxis("Vertical"), 0.0f, 1e-3f);
  // A second finger on a button meanwhile does not disturb the stick.
  Tap(onlyUnder);
  EXPECT_EQ(underClicks, 1);
  EXPECT_GT(rt::Input::GetAxis("Horizontal"), 0.9f);
  router.Up(3, {centre.x + 400, centre.y}, screen);
  EXPECT_FALSE(router.HoldsJoystick());
  EXPECT_EQ(rt::Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(PointerTest, DraggingEmptyScreenLooks) {
  router.Down(1, nowhere, screen);
  router.Move(1, {nowhere.x + 30, nowhere.y}, screen);
  router.Move(1, {nowhere.x + 50, nowhere.y + 10}, screen);
  EXPECT_FLOAT_EQ(router.TakeLookPixels(), 50.0f);
  EXPECT_FLOAT_EQ(router.TakeLookPixels(), 0.0f);
  router.Up(1, nowhere, screen);
  EXPECT_GT(DragToLook(192, 1920), 0.0f);
  EXPECT_FLOAT_EQ(DragToLook(192, 1920), DragToLook(64, 640));
}

TEST_F(PointerTest, SlidersFollowTheFinger) {
  rt::Slider* s = ui::MakeSlider("FlyingSlider", canvas, ui::Anchor::Center, {0, -400}, {600, 60}, 0, 100, 50);
  router.Down(2, {960 + 150, 540 - 400}, screen);
  EXPECT_NEAR(s->value(), 75.0f, 1.0f);
  router.Move(2, {0, 540 - 400}, screen);
  EXPECT_FLOAT_EQ(s->value(), 0.0f);
  router.Up(2, {0, 540 - 400}, screen);
}

TEST(Controls, KeysMakeAUnitStickAndLookPerSecond) {
  Controls c;
  bool active = false;
  EXPECT_EQ(c.Stick(active), Vec2{});
  EXPECT_FALSE(active);
  c.Press(Action::MoveUp);
  c.Press(Action::MoveRight);
  Vec2 v = c.Stick(active);
  EXPECT_TRUE(active);
  EXPECT_NEAR(v.Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(v.x, v.y, 1e-5f);
  c.Release(Action::MoveRight);
  EXPECT_EQ(c.Stick(active), (Vec2{0, 1}));
  // A pad inside its dead zone adds nothing.
  c.ReleaseAll();
  c.SetPadMove({0.1f, 0.1f});
  c.Stick(active);
  EXPECT_FALSE(active);
  // Looking: the same turn per second at any frame rate.
  c.Press(Action::LookLeft);
  EXPECT_FLOAT_EQ(c.Look(1.0f / 30) * 30, c.Look(1.0f / 120) * 120);
  EXPECT_LT(c.Look(0.1f), 0.0f);
}

TEST(Controls, PressesAreReportedOnceInOrder) {
  Controls c;
  c.Press(Action::Claw);
  c.Press(Action::Claw);  // key repeat
  c.Press(Action::Fire);
  auto presses = c.TakePresses();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], Action::Claw);
  EXPECT_TRUE(c.TakePresses().empty());
  // Buttons by the names the game gives them.
  EXPECT_EQ(ButtonsFor(Action::Claw).front(), "Attack");
  EXPECT_EQ(ButtonsFor(Action::Eat).front(), "EatButton");
  EXPECT_EQ(ButtonsFor(Action::Pause), (std::vector<std::string>{"AdClose", "ResumeButton", "PauseButton"}));
}

}  // namespace
}  // namespace app

#include "ui/LayoutReport.h"

namespace app {
namespace {

TEST_F(PointerTest, LayoutReportFindsCoveredControlsButNotWhatIsBehindAPopup) {
  auto overlaps = FindOverlaps(screen);
  ASSERT_EQ(overlaps.size(), 1u);
  EXPECT_EQ(overlaps[0].a, "Canvas/Under");
  EXPECT_EQ(overlaps[0].b, "Canvas/Over");
  // A full-screen, mostly opaque panel on top hides both: that overlap is the popup's job.
  rt::SceneObject* popup = ui::MakePanel("Popup", canvas);
  popup->AddComponent<rt::Image>()->color = {0, 0, 0, 0.8f};
  ui::MakeText("Title", popup, ui::Anchor::Center, {0, 300}, {600, 100}, "PAUSED");
  EXPECT_TRUE(FindOverlaps(screen).empty());
}

}  // namespace
}  // namespace app
