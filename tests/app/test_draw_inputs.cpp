// What the interface's drawing reads, written down each frame: a screen
// that stays as it was is laid again without walking its widgets, so every
// change to anything drawn must make the frame count as changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "hud/MiniMap.h"
#include "runtime/EngineFixture.h"
#include "ui/DrawInputs.h"
#include "ui/Ui.h"

namespace app {
namespace {

using namespace rt;
using namespace rt::ui;

// A small menu: a panel with an image, a filled bar, a label, a button, a
// toggle, a slider, a field, a joystick and a list, on a canvas under a
// second, modal-capable one.
struct Menu {
  SceneObject* canvas;
  // Has no widgets of its own. With order 5 against 0 it lies above `canvas`, and the cases below
  // make it modal, hide it or move a widget onto it.
  SceneObject* top;
  SceneObject* panel;
  Image* image;
  Image* bar;
  Text* label;
  Button* button;
  Toggle* toggle;
  Slider* slider;
  InputField* field;
  Joystick* stick;
  ScrollView* list;
  // Sits on `panel`, the parent of all the widgets above, so changing it concerns the whole menu.
  CanvasGroup* group;

  // The struct only keeps plain pointers and deletes nothing. The table test calls Engine::Reset
  // before it builds the next menu, after which the pointers of the old one must not be used.
  Menu() {
    canvas = MakeCanvas("Canvas");
    top = MakeCanvas("Top", 5);
    panel = MakePanel("Panel", canvas, 10);
    group = panel->AddComponent<CanvasGroup>();
    image = MakeImage("Icon", panel, Anchor::Center, {0, 0}, {100, 100}, "Star");
    bar = MakeFillImage("Bar", panel, Anchor::TopCenter, {0, -40}, {400, 30}, "Bar", Image::FillMethod::Horizontal);
    label = MakeText("Label", panel, Anchor::TopLeft, {20, -20}, {300, 50}, "Hello");
    button = MakeButton("Go", panel, Anchor::BottomRight, {-20, 20}, {200, 80}, "ButtonPlain", "GO");
    toggle = MakeToggle("Sound", panel, Anchor::BottomLeft, {20, 20}, {80, 80}, "Check", true);
    slider = MakeSlider("Volume", panel, Anchor::MiddleLeft, {20, 0}, {300, 40}, 0, 1, 0.5f);
    field = MakeInputField("Name", panel, Anchor::MiddleRight, {-20, 0}, {300, 60});
    stick = MakeJoystick("Stick", panel, Anchor::BottomCenter, {0, 100}, {160, 160});
    // The content is 1200 tall in a view of 400, so there is something to scroll; content that
    // fitted the view would leave the scrolling case without effect.
    list = MakeScrollView("List", panel, Anchor::TopRight, {-20, -100}, {300, 400}, 1200);
    // Gives the list a child that is drawn inside its scrolled content.
    MakeText("Row", &list->content.get()->gameObject(), Anchor::TopCenter, {0, -30}, {280, 50}, "Row 1");
  }
};

class DrawInputsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The same shape as the 1920x1080 reference at two thirds of its size. The screen size case
    // later switches to the full size.
    state.screen = {1280, 720};
  }
  // Each call is one frame: it compares what would be drawn with the record of the previous call
  // and then keeps the new record. A bare Frame() therefore takes in pending changes, so that the
  // next call can be judged alone.
  bool Frame() { return inputs.Same(state); }
  DrawInputs inputs;
  DrawState state;
};

TEST_F(DrawInputsTest, AStillScreenIsTheSameFromItsSecondFrame) {
  Menu menu;
  EXPECT_FALSE(Frame()) << "the first frame has nothing to compare with";
  EXPECT_TRUE(Frame());
  EXPECT_TRUE(Frame());
  EXPECT_GT(inputs.bytes(), 0u);
  // What the drawing does not read: a pointer moving while up, the caret of
  // a field that has no focus, the world's time.
  state.pointer = {300, 300};
  // The pointer counts only while it is down; a later test covers that side.
  EXPECT_TRUE(Frame());
  state.caretShown = !state.caretShown;
  EXPECT_TRUE(Frame());
  inputs.Forget();
  // Nothing has changed, yet with the record dropped the frame has to count as changed once, just
  // like the very first one.
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(Frame());
}

TEST_F(DrawInputsTest, EveryChangeToWhatIsDrawnMakesTheFrameChanged) {
  struct Case {
    const char* what;
    std::function<void(Menu&, DrawState&)> change;
    // Optional setup that runs before the first record is taken, so what it does to the menu is
    // not itself counted as the change.
    std::function<void(Menu&)> arrange = [](Menu&) {};
  };
  // Each entry makes one edit. Some are chosen to defeat a shallow comparison: turning the S of
  // "Star" into T in place keeps the string's length and usually its storage, so only its
  // characters tell the difference. The same goes for "Hello" becoming "Hellp". A new input to the
  // drawing needs an entry here, since a missed one would leave an outdated picture on the screen.
  const std::vector<Case> cases = {
      {"sprite", [](Menu& m, DrawState&) { m.image->sprite = "Coin"; }},
      {"sprite of the same length", [](Menu& m, DrawState&) { m.image->sprite[0] = 'S' + 1; }},
      {"image colour", [](Menu& m, DrawState&) { m.image->color.a = 0.5f; }},
      {"image type", [](Menu& m, DrawState&) { m.image->imageType = Image::ImageType::Filled; }},
      {"fill amount", [](Menu& m, DrawState&) { m.bar->fillAmount = 0.25f; }},
      {"fill method", [](Menu& m, DrawState&) { m.bar->fillMethod = Image::FillMethod::Radial360; }},
      {"fill origin", [](Menu& m, DrawState&) { m.bar->fillOrigin = 1; }},
      {"fill direction", [](Menu& m, DrawState&) { m.bar->fillClockwise = false; }},
      {"aspect kept", [](Menu& m, DrawState&) { m.image->preserveAspect = true; }},
      {"text", [](Menu& m, DrawState&) { m.label->text = "Hellp"; }},
      {"text in place", [](Menu& m, DrawState&) { m.label->text[4] = 'p'; }},
      {"font size", [](Menu& m, DrawState&) { m.label->fontSize = 40; }},
      {"text colour", [](Menu& m, DrawState&) { m.label->color.r = 0.2f; }},
      {"alignment", [](Menu& m, DrawState&) { m.label->alignment = TextAlignment::UpperLeft; }},
      {"bold", [](Menu& m, DrawState&) { m.label->bold = true; }},
      {"wrap", [](Menu& m, DrawState&) { m.label->wrap = false; }},
      {"position", [](Menu& m, DrawState&) { Rt(&m.image->gameObject())->anchoredPosition.x += 1; }},
      {"size", [](Menu& m, DrawState&) { Rt(&m.image->gameObject())->sizeDelta.y = 90; }},
      {"anchors", [](Menu& m, DrawState&) { Rt(&m.label->gameObject())->anchorMax = {0.1f, 1}; }},
      {"pivot", [](Menu& m, DrawState&) { Rt(&m.label->gameObject())->pivot = {0, 0}; }},
      {"over the whole screen", [](Menu& m, DrawState&) { Rt(&m.image->gameObject())->fullScreen = true; }},
      {"scale", [](Menu& m, DrawState&) { m.panel->transform().SetLocalScale({1.1f, 1.1f, 1}); }},
      {"turn", [](Menu& m, DrawState&) { m.image->transform().SetLocalEulerAngles({0, 0, 15}); }},
      {"hidden", [](Menu& m, DrawState&) { m.image->gameObject().SetActive(false); }},
      {"image off", [](Menu& m, DrawState&) { m.image->SetEnabled(false); }},
      {"label off", [](Menu& m, DrawState&) { m.label->SetEnabled(false); }},
      {"renamed (parts go by name)", [](Menu& m, DrawState&) { m.label->gameObject().name = "Text"; }},
      {"faded", [](Menu& m, DrawState&) { m.group->alpha = 0.9f; }},
      {"locked group", [](Menu& m, DrawState&) { m.group->interactable = false; }},
      {"group off", [](Menu& m, DrawState&) { m.group->SetEnabled(false); }},
      {"canvas order", [](Menu& m, DrawState&) { m.canvas->GetComponent<Canvas>()->sortOrder = 9; }},
      {"other canvas modal", [](Menu& m, DrawState&) { m.top->GetComponent<Canvas>()->modal = true; }},
      {"canvas hidden", [](Menu& m, DrawState&) { m.top->SetActive(false); }},
      {"button locked", [](Menu& m, DrawState&) { m.button->interactable = false; }},
      {"button held", [](Menu& m, DrawState&) { m.button->Press(); }},
      {"toggle", [](Menu& m, DrawState&) { m.toggle->SetIsOn(false); }},
      {"slider", [](Menu& m, DrawState&) { m.slider->SetValue(0.75f); }},
      {"slider direction", [](Menu& m, DrawState&) { m.slider->direction = Slider::Direction::RightToLeft; }},
      {"typed", [](Menu& m, DrawState&) { m.field->SetText("Kito"); }},
      {"placeholder", [](Menu& m, DrawState&) { m.field->placeholder = "Name?"; }},
      {"stick", [](Menu& m, DrawState&) { m.stick->SetInput({0.5f, 0}); }},
      {"list scrolled", [](Menu& m, DrawState&) { m.list->SetVerticalNormalizedPosition(0.5f); }},
      {"list's view moved", [](Menu& m, DrawState&) { Rt(&m.list->gameObject())->anchoredPosition.y -= 5; }},
      {"new widget", [](Menu& m, DrawState&) { MakeImage("New", m.panel, Anchor::Center, {}, {10, 10}, "Star"); }},
      {"new component", [](Menu& m, DrawState&) { m.label->gameObject().AddComponent<Image>(); }},
      {"moved to another parent", [](Menu& m, DrawState&) { m.image->transform().SetParent(&m.top->transform()); }},
      {"locked from above the canvas",
       [](Menu& m, DrawState&) { m.canvas->parentObject()->GetComponent<CanvasGroup>()->interactable = false; },
       [](Menu& m) {
         // Puts a group above the canvas itself. The change then reaches it through
         // parentObject(), which shows that the record must also cover what lies above a canvas.
         SceneObject* holder = SceneObject::Create("Holder");
         holder->AddComponent<CanvasGroup>();
         m.canvas->transform().SetParent(&holder->transform());
       }},
      {"screen size", [](Menu&, DrawState& s) { s.screen = {1920, 1080}; }},
      {"pointer down", [](Menu&, DrawState& s) { s.pointerDown = true; }},
      {"focus", [](Menu& m, DrawState& s) { s.focus = m.field; }},
  };
  for (const Case& c : cases) {
    // Each case gets an empty engine, a new menu and its own record and state, so no edit leaks
    // into the next case.
    Engine::Reset();
    Menu menu;
    c.arrange(menu);
    DrawInputs fresh;
    DrawState st;
    st.screen = {1280, 720};
    fresh.Same(st);
    // The scene must have settled before the edit. If it still changed by itself, the check after
    // the edit would pass without the edit having been noticed.
    ASSERT_TRUE(fresh.Same(st)) << c.what;
    c.change(menu, st);
    EXPECT_FALSE(fresh.Same(st)) << c.what << ": a change that was not noticed";
    // Catches the opposite error: a record that was not brought up to date would report the same
    // edit on every later frame, and the saving would be lost.
    EXPECT_TRUE(fresh.Same(st)) << c.what << ": the screen stays as it now is";
  }
}

TEST_F(DrawInputsTest, WhileThePointerIsDownItsMovesCountAndAFocusedFieldsCaretBlinks) {
  Menu menu;
  state.pointerDown = true;
  state.pointer = {100, 100};
  // Takes in the press and the first position, so the next two results depend only on whether the
  // pointer moves.
  Frame();
  EXPECT_TRUE(Frame());
  state.pointer = {101, 100};
  // One unit of movement is enough while the pointer is down.
  EXPECT_FALSE(Frame());
  state.focus = menu.field;
  state.caretShown = true;
  // Focus and caret changed together; this frame absorbs both, so the blink below is the only
  // difference left to find.
  Frame();
  EXPECT_TRUE(Frame());
  state.caretShown = false;
  EXPECT_FALSE(Frame());
}

TEST_F(DrawInputsTest, WhatMovesByItselfKeepsEveryFrameChanged) {
  Menu menu;
  state.moving = true;  // the focus ring, labels over animals
  // Nothing is edited between these frames. The first would differ anyway for want of a record;
  // the second and third show the effect of `moving`.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Frame());
  state.moving = false;
  // Stopping costs one more changed frame, which replaces the picture of what was moving. Only the
  // frame after that can be reused.
  EXPECT_FALSE(Frame()) << "the last frame drew what moved";
  EXPECT_TRUE(Frame());
  // The minimap's marks follow the animals and the camera.
  auto* map = MakeImage("Map", menu.panel, Anchor::TopRight, {}, {200, 200}, "Circle");
  map->gameObject().AddComponent<game::MiniMapView>();
  // Adding the map accounts for the first changed frame, so it is the later two that show the view
  // itself keeps the screen changing.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Frame());
  map->gameObject().SetActive(false);
  // Hiding the map is itself a change, taken in here. After it the screen must settle, so a hidden
  // map no longer forces a new drawing each frame.
  Frame();
  EXPECT_TRUE(Frame());
}

}  // namespace
}  // namespace app
