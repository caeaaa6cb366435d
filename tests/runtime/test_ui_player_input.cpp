// The player's input as it reaches the widgets: reported inside the client's
// input scope only, once per operation (not what its listeners go on to do).
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ui/PlayerInput.h"
#include "ui/Ui.h"

namespace {

using namespace rt;
using namespace rt::ui;

struct Seen : PlayerInputListener {
  std::vector<std::string> lines;
  void OnPlayerInput(const PlayerInput& in) override {
    lines.push_back(std::to_string(static_cast<int>(in.action)) + " " + in.widget->gameObject().name + " " +
                    std::to_string(in.value.x) + " " + std::string(in.text));
  }
};

class PlayerInputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = MakeCanvas("Canvas");
    SetPlayerInputListener(&seen);
  }
  void TearDown() override {
    SetPlayerInputListener(nullptr);
    EngineTest::TearDown();
  }
  SceneObject* canvas = nullptr;
  Seen seen;
};

TEST_F(PlayerInputTest, EveryWidgetOperationIsReportedOnceInsideTheScopeOnly) {
  Button* play = MakeButton("Play", canvas, Anchor::Center, {}, {100, 50}, "Button");
  Slider* music = MakeSlider("Music", canvas, Anchor::Center, {0, 100}, {300, 40}, 0, 10, 5);
  InputField* name = MakeInputField("Name", canvas, Anchor::Center, {0, -100}, {300, 40});
  Toggle* mute = MakeToggle("Mute", canvas, Anchor::Center, {0, 200}, {40, 40}, "Toggle", false);
  // A click whose listener operates other widgets: only the click is the player's.
  play->onClick.AddListener([&] {
    music->Slide(1);
    name->SetText("from the game");
  });

  play->Click();  // outside the scope: not the player's
  EXPECT_TRUE(seen.lines.empty());
  {
    PlayerInputScope scope;
    play->Click();
    music->Slide(7);
    name->SetText("Simba");
    name->EndEdit();
    name->Type("Nala");
    mute->Click();
    play->Press();
    play->Release();
    play->interactable = false;
    play->Click();  // refused: nothing happened, nothing to report
  }
  play->Click();
  const std::vector<std::string> want = {"0 Play 0.000000 ", "4 Music 7.000000 ", "5 Name 0.000000 Simba",
                                         "7 Name 0.000000 ",  "6 Name 0.000000 Nala", "3 Mute 0.000000 ",
                                         "1 Play 0.000000 ",  "2 Play 0.000000 "};
  EXPECT_EQ(seen.lines, want);
}

TEST_F(PlayerInputTest, TheThumbAndTheLookDragAreReportedWhenTheyChange) {
  TouchField* look = MakeTouchField("Look", canvas);
  Joystick* stick = MakeJoystick("Stick", canvas, Anchor::BottomLeft, {200, 200}, {200, 200});
  {
    PlayerInputScope scope;
    stick->SetInput({0, 1});
    stick->SetInput({0, 1});  // held: no news
    stick->SetInput({3, 4});  // reported as asked; played back it normalises alike
    look->SetDrag(2.5f);
    look->SetDrag(2.5f);
    stick->Release();
  }
  ASSERT_EQ(seen.lines.size(), 4u);
  EXPECT_EQ(seen.lines[1], "8 Stick 3.000000 ");
  EXPECT_EQ(seen.lines[2], "9 Look 2.500000 ");
  EXPECT_EQ(seen.lines[3], "8 Stick 0.000000 ");
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
