/*
 * Exercises the UI widgets by calling the methods a tap, drag or keystroke would lead to, then
 * checks what they return, which listeners ran, what the Input axes read and what WriteDump
 * reports. Tests hang their widgets on the canvas that the fixture makes anew for each of them.
 * Within a test the steps build on each other: listener logs and counters pile up and are often
 * compared only at the end, so moving or adding a call changes later expectations. Layout is read
 * back as screen rectangles at the reference size, after a frame or a direct Layout call has
 * placed the children.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "loop/Input.h"
#include "ui/Ui.h"

namespace {

using namespace rt;
using namespace rt::ui;

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, as the canvas is created in the engine state it prepares.
    EngineTest::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  SceneObject* canvas = nullptr;
};

// Each row starts from a button that would react and alters its surroundings. The return of Click,
// the listener count and IsInteractable must then all agree, so a refusal can't be silent in one
// and visible in another.
TEST_F(UiTest, ButtonReactsOnlyWhenActiveEnabledInteractableAndNotLocked) {
  struct Case {
    const char* what;
    // Runs after the button and its listener exist, so a row can also add components to the
    // finished button or its panel.
    std::function<void(Button&, SceneObject& panel)> arrange;
    bool reacts;
  };
  const std::vector<Case> cases = {
      {"plain", [](Button&, SceneObject&) {}, true},
      {"object hidden", [](Button& b, SceneObject&) { b.gameObject().SetActive(false); }, false},
      {"parent hidden", [](Button&, SceneObject& p) { p.SetActive(false); }, false},
      {"component disabled", [](Button& b, SceneObject&) { b.SetEnabled(false); }, false},
      {"not interactable", [](Button& b, SceneObject&) { b.interactable = false; }, false},
      {"under a locked group",
       [](Button&, SceneObject& p) { p.AddComponent<CanvasGroup>()->interactable = false; }, false},
      {"under a locked group's child that ignores it",
       [](Button& b, SceneObject& p) {
         p.AddComponent<CanvasGroup>()->interactable = false;
         // The button's own group cuts it off from the groups above, so the panel's lock no longer
         // reaches it.
         b.gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       },
       true},
      {"under a disabled locked group",
       [](Button&, SceneObject& p) {
         auto* g = p.AddComponent<CanvasGroup>();
         g->interactable = false;
         // A disabled group has no say: its lock is still set but must not count.
         g->SetEnabled(false);
       },
       true},
      {"under a faded group that still takes clicks",
       [](Button&, SceneObject& p) { p.AddComponent<CanvasGroup>()->alpha = 0.0f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* panel = MakePanel(std::string("Panel_") + c.what, canvas);
    Button* b = MakeButton("Attack", panel, Anchor::Center, {}, {100, 100}, "claw");
    int clicks = 0;
    // The counter is local to this pass while the button lives on under its hidden panel, so a
    // later pass must not click an earlier button.
    b->onClick.AddListener([&] { ++clicks; });
    c.arrange(*b, *panel);
    EXPECT_EQ(b->Click(), c.reacts);
    EXPECT_EQ(clicks, c.reacts ? 1 : 0);
    EXPECT_EQ(b->IsInteractable(), c.reacts);
    panel->SetActive(false);  // out of the way of the next case
  }
}

TEST_F(UiTest, AOncePerShowButtonActsOnceUntilItsPanelIsShownAgain) {
  SceneObject* panel = MakePanel("ResultPanel", canvas);
  Button* next = MakeButton("Next", panel, Anchor::Center, {}, {100, 100}, "next");
  Button* plain = MakeButton("Sound", panel, Anchor::Center, {}, {100, 100}, "sound");
  next->oncePerShow = true;
  int nexts = 0, sounds = 0;
  next->onClick.AddListener([&] { ++nexts; });
  plain->onClick.AddListener([&] { ++sounds; });
  // A double tap: both taps in one frame, then one a frame later.
  EXPECT_TRUE(next->Click());
  // Refused within the same frame, so the click itself must spend the button; waiting for the next
  // frame would let a double tap through.
  EXPECT_FALSE(next->Click());
  EXPECT_TRUE(plain->Click());
  EXPECT_TRUE(plain->Click());
  Frames(1);
  // A new frame alone doesn't make the button usable again.
  EXPECT_FALSE(next->Click());
  EXPECT_EQ(FindButton("Next"), next);  // still shown and drawn as usual
  EXPECT_TRUE(next->spent());
  Json dump;
  WriteDump(dump);
  // The dump has to tell a spent button from a usable one, although FindButton returns both.
  EXPECT_EQ(dump["buttons"]["Next"]["clickable"], false);
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(sounds, 2);
  // Shown again (the panel, or the button itself): one more click.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_TRUE(next->Click());
  EXPECT_FALSE(next->Click());
  next->gameObject().SetActive(false);
  next->gameObject().SetActive(true);
  EXPECT_TRUE(next->Click());
  // One click from the first showing, one after the panel came back and one after the button
  // itself did.
  EXPECT_EQ(nexts, 3);
}

TEST_F(UiTest, ListenersCanBeRemovedAndMayRemoveThemselvesWhileRunning) {
  Button* b = MakeButton("Jump", canvas, Anchor::Center, {}, {100, 100}, "jump");
  std::vector<std::string> calls;
  int selfId = 0;
  // The id is known only after AddListener returns, so the listener captures selfId by reference
  // and reads it when clicked.
  selfId = b->onClick.AddListener([&] {
    calls.push_back("once");
    b->onClick.RemoveListener(selfId);
  });
  const int keep = b->onClick.AddListener([&] { calls.push_back("keep"); });
  b->Click();
  b->Click();
  // The first click runs both listeners: removing the first one mid-call must not skip the one
  // after it. The second click reaches only "keep".
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "keep", "keep"}));
  b->onClick.RemoveListener(keep);
  EXPECT_EQ(b->onClick.ListenerCount(), 0u);
  b->onClick.AddListener([&] { calls.push_back("new"); });
  b->onClick.RemoveAllListeners();
  EXPECT_TRUE(b->Click());  // it still reacts, with nobody listening
  // Still the three calls from before, as "new" was removed before the click.
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(UiTest, HeldButtonIsReleasedWhenHiddenOrAfterItWasLocked) {
  Button* b = MakeButton("Forward", canvas, Anchor::Center, {}, {100, 100}, "up");
  std::vector<std::string> calls;
  b->onDown.AddListener([&] { calls.push_back("down"); });
  b->onUp.AddListener([&] { calls.push_back("up"); });
  ASSERT_TRUE(b->Press());
  b->interactable = false;  // locked while held: the finger still lifts
  EXPECT_TRUE(b->Release());
  // Locking blocks a new press but not the release above; this refused press adds no "down" to the
  // log.
  EXPECT_FALSE(b->Press());
  b->interactable = true;
  b->Press();
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->isPressed());
  // Hiding has already sent the "up", so there is nothing left to release and the log holds two
  // matched pairs.
  EXPECT_FALSE(b->Release());
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(UiTest, FindButtonSkipsTheNamesakesThatCannotReact) {
  Button* hidden = MakeButton("Eat", canvas, Anchor::Center, {}, {100, 100}, "eat");
  hidden->gameObject().SetActive(false);
  Button* locked = MakeButton("Eat", canvas, Anchor::Center, {}, {100, 100}, "eat");
  locked->interactable = false;
  // Both namesakes are out, one hidden and one locked, so the search gives null rather than a
  // button that can't react.
  EXPECT_EQ(FindButton("Eat"), nullptr);
  Button* shown = MakeButton("Eat", canvas, Anchor::Center, {}, {100, 100}, "eat");
  EXPECT_EQ(FindButton("Eat"), shown);
  EXPECT_EQ(FindButton("Drink"), nullptr);
}

TEST_F(UiTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  Slider* s = MakeSlider("FlyingSlider", canvas, Anchor::Center, {}, {400, 40}, -10.0f, 40.0f, 0.0f);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(100.0f);
  s->SetValue(55.0f);  // clamps to the same 40: no news
  s->SetValue(-30.0f);
  s->SetValueWithoutNotify(12.5f);
  EXPECT_FLOAT_EQ(s->value(), 12.5f);
  // The range is 50 wide, so 12.5 lies (12.5 + 10) / 50 = 0.45 of the way along.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.45f);
  s->wholeNumbers = true;
  // Rounds to 3, and listeners get the rounded value.
  s->SetValue(2.6f);
  s->interactable = false;
  EXPECT_EQ(FindSlider("FlyingSlider"), s);  // found, but it refuses the player
  EXPECT_FALSE(s->Slide(30.0f));
  EXPECT_FLOAT_EQ(s->value(), 3.0f);
  // Three calls only: 55 clamped to the value already held, 12.5 was set without notice and the
  // locked Slide changed nothing.
  EXPECT_EQ(seen, (std::vector<float>{40.0f, -10.0f, 3.0f}));
  // Dragging the handle to three quarters of the bar.
  s->interactable = true;
  s->wholeNumbers = false;
  const Rect r = Rt(&s->gameObject())->ScreenRect(Screen::kReferenceSize);
  EXPECT_TRUE(s->SlideToScreenPoint({r.x + r.width * 0.75f, r.y}, Screen::kReferenceSize));
  // -10 + 0.75 * 50 = 27.5, which whole numbers would have rounded; hence the switch back above.
  EXPECT_FLOAT_EQ(s->value(), 27.5f);
  // Narrowing the range keeps the value inside it.
  s->maxValue = 1.0f;
  // maxValue is assigned directly with no SetValue after it, yet value() must already respect the
  // new limit.
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(UiTest, InputFieldCutsToItsLimitInCharacters) {
  InputField* f = MakeInputField("NameInput", canvas, Anchor::Center, {}, {400, 60}, 5);
  std::vector<std::string> changed, ended;
  f->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
  f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  f->SetText("Simbaland");
  f->SetText("Simbalion");  // same first five characters: no change
  EXPECT_EQ(f->text(), "Simba");
  EXPECT_TRUE(f->Type("Zoë Äbi"));  // five code points, multi-byte ones whole
  // Z, o, ë, the space and Ä make five. Counting bytes would cut earlier, since ë and Ä take two
  // each in UTF-8.
  EXPECT_EQ(f->text(), "Zoë Ä");
  f->interactable = false;
  EXPECT_FALSE(f->Type("Kiara"));
  EXPECT_EQ(f->text(), "Zoë Ä");
  EXPECT_EQ(changed, (std::vector<std::string>{"Simba", "Zoë Ä"}));
  // Only the accepted Type ends an edit; SetText reports a change but no end.
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë Ä"}));
  // Zero means no limit, not an empty field.
  f->characterLimit = 0;
  f->SetTextWithoutNotify(std::string(300, 'x'));
  EXPECT_EQ(f->text().size(), 300u);
}

TEST_F(UiTest, ToggleFlipsOnClickWhenItCanReact) {
  Toggle* t = MakeToggle("Sound", canvas, Anchor::Center, {}, {80, 80}, "tick", true);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(t->Click());
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(t->Click());
  EXPECT_FALSE(t->isOn());
  // The toggle starts on, so the one accepted click reports false; the click under the locked
  // canvas group reports nothing.
  EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(UiTest, JoystickAxesReadZeroWhileItIsHiddenAndComeBackWhenShown) {
  SceneObject* controls = MakePanel("Controls", canvas);
  Joystick* j = MakeJoystick("JoyStick", controls, Anchor::BottomLeft, {200, 200}, {300, 300});
  j->SetInput({3.0f, 4.0f});  // clamped to the unit circle
  // (3, 4) has length 5, so it shrinks to (0.6, 0.8) and keeps its direction.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
  controls->SetActive(false);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  j->SetInput({0.0f, 1.0f});  // the thumb holds on while the stick is hidden
  Frames(3);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  controls->SetActive(true);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // The input set while hidden was kept and shows up at once, with no frame in between.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  j->SetEnabled(false);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  j->SetEnabled(true);
  // A pointer at the stick's right edge is full deflection to the right.
  const Rect r = Rt(&j->gameObject())->ScreenRect(Screen::kReferenceSize);
  j->SetInputFromScreen({r.x + r.width, r.y + r.height * 0.5f}, Screen::kReferenceSize);
  // Compared with a tolerance because the deflection is worked out from screen coordinates.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 1e-5f);
  EXPECT_EQ(FindJoystick(), j);
}

TEST_F(UiTest, TouchFieldDragIsLookInputOnlyWhileShown) {
  TouchField* t = MakeTouchField("LookArea", canvas);
  t->SetDrag(-2.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.5f);
  t->gameObject().SetActive(false);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  t->gameObject().SetActive(true);
  // Hiding masks the drag without clearing it, so the same value returns.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.5f);
}

TEST_F(UiTest, GridLaysOutActiveChildrenRowByRow) {
  SceneObject* panel = MakeWidget("TaskPanel", canvas, Anchor::TopLeft, {}, {500, 800});
  auto* grid = panel->AddComponent<GridLayout>();
  grid->cellSize = {200, 100};
  grid->spacing = {10, 20};
  grid->padding.left = 5;
  grid->padding.top = 7;
  std::vector<SceneObject*> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(MakeWidget("Row" + std::to_string(i), panel, Anchor::Center, {}, {1, 1}));
  // An inactive child takes no cell: row 2 moves up into the second one.
  rows[1]->SetActive(false);
  Frames(1);
  // 500 wide: (500 - 5 + 10) / 210 = 2 columns; four active rows in two lines.
  EXPECT_EQ(grid->ColumnCount(4), 2);
  const Rect p = Rt(panel)->ScreenRect(Screen::kReferenceSize);
  auto at = [&](SceneObject* o) {
    const Rect r = Rt(o)->ScreenRect(Screen::kReferenceSize);
    // Screen y grows upwards while the grid counts down from the top, so the top edges are
    // subtracted.
    return Vec2{r.x - p.x, (p.y + p.height) - (r.y + r.height)};  // from the panel's top-left
  };
  EXPECT_EQ(at(rows[0]), (Vec2{5, 7}));
  EXPECT_EQ(at(rows[2]), (Vec2{215, 7}));
  // Second line: 7 + 100 + 20 = 127. The second column above starts at 5 + 200 + 10 = 215.
  EXPECT_EQ(at(rows[3]), (Vec2{5, 127}));
  EXPECT_EQ(at(rows[4]), (Vec2{215, 127}));
  EXPECT_EQ(Rt(rows[4])->size(), (Vec2{200, 100}));
  grid->constraint = GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->Layout();
  // A fixed count wins over the width: the third column starts at 5 + 2 * 210 = 425 and runs past
  // the 500 wide panel.
  EXPECT_EQ(at(rows[3]), (Vec2{425, 7}));
  EXPECT_EQ(at(rows[4]), (Vec2{5, 127}));
  // Centred rows: each row in the middle of the width; a short last row too.
  grid->constraintCount = 2;
  grid->centreRows = true;
  grid->Layout();
  // Inner width 495; a row of two uses 410: 42.5 in from each side.
  EXPECT_EQ(at(rows[0]), (Vec2{47.5f, 7}));
  EXPECT_EQ(at(rows[2]), (Vec2{257.5f, 7}));
  rows[1]->SetActive(true);  // five: the last row holds one
  grid->Layout();
  // A lone cell is centred by itself at 152.5, and the third line starts at 7 + 2 * 120 = 247.
  EXPECT_EQ(at(rows[4]), (Vec2{5 + (495 - 200) / 2.0f, 247}));
}

TEST_F(UiTest, ScrollViewMovesItsContentByNormalizedPosition) {
  ScrollView* sv = MakeScrollView("Scroll", canvas, Anchor::Center, {}, {400, 300}, 1300);
  EXPECT_EQ(sv->content->anchoredPosition.y, 0.0f);  // starts at the top
  sv->SetVerticalNormalizedPosition(0.0f);
  // Position 1 is the top and 0 the bottom; content of 1300 in a view of 300 leaves 1000 to
  // travel.
  EXPECT_FLOAT_EQ(sv->content->anchoredPosition.y, 1000.0f);
  sv->SetVerticalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(sv->content->anchoredPosition.y, 0.0f);
}

TEST_F(UiTest, DumpListsButtonsWithFillAndShownTexts) {
  Button* fire = MakeButton("Fire", canvas, Anchor::Center, {}, {100, 100}, "fire");
  Image* fill = MakeFillImage("FillImg", &fire->gameObject(), Anchor::Center, {}, {100, 100}, "ring",
                              Image::FillMethod::Radial360);
  fill->fillAmount = 0.25f;
  fire->interactable = false;
  MakeText("KillText", canvas, Anchor::Center, {}, {100, 40}, "3");
  MakeText("Hidden", canvas, Anchor::Center, {}, {100, 40}, "x")->gameObject().SetActive(false);
  Json out;
  WriteDump(out);
  EXPECT_EQ(out["buttons"]["Fire"]["active"], true);
  EXPECT_EQ(out["buttons"]["Fire"]["interactable"], false);
  // The button's "fill" comes from the fill image on its child object.
  EXPECT_FLOAT_EQ(out["buttons"]["Fire"]["fill"].get<float>(), 0.25f);
  EXPECT_EQ(out["texts"]["KillText"], "3");
  EXPECT_FALSE(out["texts"].contains("Hidden"));
}

}  // namespace
