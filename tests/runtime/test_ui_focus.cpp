// Focus navigation for menus: what a keyboard or a gamepad reaches, presses
// and closes, through the same clicks a tap makes.
#include <map>
#include <string>

#include "EngineFixture.h"
#include "ui/Focus.h"
#include "ui/NavRepeat.h"
#include "ui/TabBar.h"
#include "ui/Ui.h"

namespace {

using namespace rt;
using namespace rt::ui;

const Vec2 kScreen{1920, 1080};

class UiFocus : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ClearFocus();
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override {
    ClearFocus();
    EngineTest::TearDown();
  }
  Button* Add(const std::string& name, Vec2 pos, SceneObject* parent = nullptr) {
    Button* b = MakeButton(name, parent ? parent : canvas, Anchor::Center, pos, {200, 100}, "Button");
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  std::string Focused() {
    Button* b = FocusedButton(kScreen);
    return b ? b->gameObject().name : std::string();
  }
  SceneObject* canvas = nullptr;
  std::map<std::string, int> clicks;
};

TEST_F(UiFocus, ArrowsMoveBetweenNeighboursAndStopAtTheEdges) {
  // A B
  // C D
  Add("A", {-300, 200});
  Add("B", {300, 200});
  Add("C", {-300, -200});
  Add("D", {300, -200});
  // The first key shows the focus on the button nearest the middle.
  ASSERT_TRUE(Navigate(NavKey::Down, kScreen));
  const std::string first = Focused();
  EXPECT_FALSE(first.empty());
  // From A: right is B, down is C; from D: up is B, left is C.
  struct Step {
    NavKey key;
    const char* to;
  };
  while (Focused() != "A") Navigate(NavKey::Previous, kScreen);
  const Step walk[] = {{NavKey::Right, "B"}, {NavKey::Right, "B"}, {NavKey::Down, "D"},  {NavKey::Left, "C"},
                       {NavKey::Up, "A"},    {NavKey::Up, "A"},    {NavKey::Left, "A"}};
  for (const Step& s : walk) {
    EXPECT_TRUE(Navigate(s.key, kScreen));
    EXPECT_EQ(Focused(), s.to);
  }
  EXPECT_TRUE(clicks.empty());  // moving presses nothing
}

TEST_F(UiFocus, TabWalksEveryButtonInReadingOrderAndWraps) {
  Add("A", {-300, 200});
  Add("B", {300, 200});
  Add("C", {0, -200});
  Navigate(NavKey::Next, kScreen);
  while (Focused() != "A") Navigate(NavKey::Next, kScreen);
  const char* order[] = {"B", "C", "A", "B"};
  for (const char* name : order) {
    Navigate(NavKey::Next, kScreen);
    EXPECT_EQ(Focused(), name);
  }
  Navigate(NavKey::Previous, kScreen);
  EXPECT_EQ(Focused(), "A");
}

TEST_F(UiFocus, PressClicksTheFocusedButtonOnlyOnceItIsShown) {
  Add("Play", {0, 0});
  Add("Other", {0, -300});
  // With nothing focused, the first press only shows where the focus is.
  EXPECT_TRUE(Navigate(NavKey::Submit, kScreen));
  EXPECT_EQ(Focused(), "Play");
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(Navigate(NavKey::Submit, kScreen));
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(UiFocus, SkipsWhatATapCouldNotReach) {
  Add("Open", {0, 0});
  Add("Hidden", {0, 200})->gameObject().SetActive(false);
  Add("Locked", {0, -200})->interactable = false;
  Button* under = Add("Under", {-400, 0});
  // A panel over the left half covers "Under".
  SceneObject* cover = MakeWidget("Cover", canvas, Anchor::MiddleLeft, {0, 0}, {900, 1080});
  cover->AddComponent<Image>();
  Navigate(NavKey::Next, kScreen);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Focused(), "Open");
    Navigate(NavKey::Next, kScreen);
  }
  // Focus on a button that is then covered is dropped.
  cover->SetActive(false);
  while (Focused() != "Under") Navigate(NavKey::Next, kScreen);
  cover->SetActive(true);
  EXPECT_EQ(FocusedButton(kScreen), nullptr);
  // A strip over its middle only (as a banner may be) leaves it tappable,
  // and so reachable.
  cover->SetActive(false);
  MakeWidget("Strip", canvas, Anchor::Center, {-400, 0}, {1000, 40})->AddComponent<Image>();
  for (int i = 0; i < 4 && Focused() != "Under"; ++i) Navigate(NavKey::Next, kScreen);
  EXPECT_EQ(FocusedButton(kScreen), under);
}

TEST_F(UiFocus, BackPressesTheTopmostBackOrCloseButton) {
  Add("Back", {-700, 400});
  SceneObject* popup = MakePanel("Popup", canvas, 200);
  popup->AddComponent<Image>();
  Add("OK", {0, -200}, popup);
  EXPECT_TRUE(Navigate(NavKey::Cancel, kScreen));
  EXPECT_EQ(clicks["OK"], 1);  // the popup's, not the screen's under it
  EXPECT_EQ(clicks["Back"], 0);
  popup->SetActive(false);
  EXPECT_TRUE(Navigate(NavKey::Cancel, kScreen));
  EXPECT_EQ(clicks["Back"], 1);
  // A panel with a way home and a way back (pause): back wins, even drawn under it.
  SceneObject* pause = MakePanel("Pause", canvas);  // covers the screen's Back
  pause->AddComponent<Image>();
  Add("ResumeButton", {0, 200}, pause);
  Add("HomeButton", {0, -200}, pause);
  EXPECT_TRUE(Navigate(NavKey::Cancel, kScreen));
  EXPECT_EQ(clicks["ResumeButton"], 1);
  EXPECT_EQ(clicks["HomeButton"], 0);
  // A result panel has only the way home.
  pause->transform().Find("ResumeButton")->gameObject().SetActive(false);
  EXPECT_TRUE(Navigate(NavKey::Cancel, kScreen));
  EXPECT_EQ(clicks["HomeButton"], 1);
  pause->SetActive(false);
  // No back button: nothing happens, and the caller keeps its own binding.
  canvas->transform().Find("Back")->gameObject().SetActive(false);
  EXPECT_FALSE(Navigate(NavKey::Cancel, kScreen));
}

TEST_F(UiFocus, FocusingARowOutOfViewScrollsTheListToIt) {
  ScrollView* list = MakeScrollView("List", canvas, Anchor::Center, {0, 0}, {600, 400}, 1200);
  SceneObject* content = &list->content->gameObject();
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Row" + std::to_string(i);
    Button* b = MakeButton(name, content, Anchor::TopCenter, {0, -20.0f - 200.0f * static_cast<float>(i)}, {500, 160},
                           "Button");
    b->onClick.AddListener([this, name] { ++clicks[name]; });
  }
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
  Navigate(NavKey::Next, kScreen);
  while (Focused() != "Row0") Navigate(NavKey::Next, kScreen);
  for (int i = 0; i < 5; ++i) Navigate(NavKey::Down, kScreen);
  EXPECT_EQ(Focused(), "Row5");
  EXPECT_LT(list->verticalNormalizedPosition(), 0.05f);  // scrolled to the end
  Navigate(NavKey::Submit, kScreen);
  EXPECT_EQ(clicks["Row5"], 1);
}

TEST_F(UiFocus, AWheelScrollsTheListUnderThePointerOnly) {
  ScrollView* list = MakeScrollView("List", canvas, Anchor::Center, {0, 0}, {600, 400}, 1200);
  MakeButton("Row", &list->content->gameObject(), Anchor::TopCenter, {0, -20}, {500, 160}, "Button");
  const Vec2 middle{960, 540};
  EXPECT_TRUE(ScrollAt(middle, 400, kScreen));  // 400 of its 800 pixels of overflow
  EXPECT_NEAR(list->verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_TRUE(ScrollAt(middle, 5000, kScreen));
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);  // held at the end
  EXPECT_FALSE(ScrollAt({100, 100}, 400, kScreen));             // off the list
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
}

TEST_F(UiFocus, MenusTakeTheKeysOnlyWhileNoJoystickSteers) {
  Add("Play", {0, 0});
  EXPECT_TRUE(MenuNavigationActive(kScreen));
  Joystick* stick = MakeJoystick("Stick", canvas, Anchor::BottomLeft, {260, 260}, {340, 340});
  EXPECT_FALSE(MenuNavigationActive(kScreen));  // in play the keys keep their bindings
  // A pause panel over everything gives the keys back to the menu.
  SceneObject* pause = MakePanel("Pause", canvas);
  pause->AddComponent<Image>();
  EXPECT_TRUE(MenuNavigationActive(kScreen));
  pause->SetActive(false);
  stick->gameObject().SetActive(false);
  EXPECT_TRUE(MenuNavigationActive(kScreen));
}

TEST_F(UiFocus, PastTheLastButtonArrowsScrollTheListOnTop) {
  // A list of plain rows (nothing to focus) under a close button.
  ScrollView* list = MakeScrollView("List", canvas, Anchor::Center, {0, 0}, {600, 400}, 1200);
  for (int i = 0; i < 6; ++i)
    MakeImage("Row" + std::to_string(i), &list->content->gameObject(), Anchor::TopCenter,
              {0, -20.0f - 200.0f * static_cast<float>(i)}, {500, 160}, "Panel");
  Add("Close", {0, 400});
  Navigate(NavKey::Down, kScreen);  // shows the focus
  ASSERT_EQ(Focused(), "Close");
  float last = list->verticalNormalizedPosition();
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(Navigate(NavKey::Down, kScreen));
    EXPECT_LE(list->verticalNormalizedPosition(), last);
    last = list->verticalNormalizedPosition();
  }
  EXPECT_FLOAT_EQ(last, 0.0f);  // at the end, and no further
  EXPECT_EQ(Focused(), "Close");
  Navigate(NavKey::Up, kScreen);
  EXPECT_GT(list->verticalNormalizedPosition(), 0.0f);
  EXPECT_TRUE(clicks.empty());
}

// A column of buttons, top to bottom.
class UiFocusHeld : public UiFocus {
 protected:
  void SetUp() override {
    UiFocus::SetUp();
    for (int i = 0; i < 12; ++i) Add("B" + std::to_string(i), {0, 500.0f - 90.0f * static_cast<float>(i)});
    Navigate(NavKey::Next, kScreen);
    while (Focused() != "B0") Navigate(NavKey::Next, kScreen);
  }
  int Row() { return std::stoi(Focused().substr(1)); }
  using Source = NavRepeat::Source;
  NavRepeat held;
};

TEST_F(UiFocusHeld, AHeldKeyStepsAtOnceThenAfterADelayThenSteadily) {
  // Held over some frames at 60 a second: one step at once, one at the
  // delay (0.4 s), then one every 0.12 s.
  struct Case {
    int frames;
    int steps;
  };
  const Case cases[] = {{0, 1}, {23, 1}, {25, 2}, {31, 2}, {33, 3}, {59, 6}};
  for (const Case& c : cases) {
    while (Focused() != "B0") Navigate(NavKey::Previous, kScreen);
    ASSERT_TRUE(held.Hold(Source::Keys, NavKey::Down, kScreen));
    for (int f = 0; f < c.frames; ++f) held.Update(1.0f / 60.0f, kScreen);
    held.Release(Source::Keys, NavKey::Down);
    EXPECT_EQ(Row(), c.steps) << c.frames << " frames";
    held.Update(1.0f, kScreen);  // let go: no more steps
    EXPECT_EQ(Row(), c.steps);
  }
  // At the last button the focus stays however long the key is held.
  ASSERT_TRUE(held.Hold(Source::Keys, NavKey::Down, kScreen));
  for (int f = 0; f < 300; ++f) held.Update(1.0f / 60.0f, kScreen);
  EXPECT_EQ(Row(), 11);
  EXPECT_TRUE(clicks.empty());
  // Presses and back never repeat.
  held.ReleaseAll();
  EXPECT_TRUE(held.Hold(Source::PadButtons, NavKey::Submit, kScreen));
  held.Update(2.0f, kScreen);
  EXPECT_EQ(clicks["B11"], 1);
}

TEST_F(UiFocusHeld, TheStickHoldsPastHalfWayAndLetsGoNearTheMiddle) {
  struct Step {
    Vec2 stick;
    bool stepsNow;
  };
  // Pushing down past 0.6 steps; easing to 0.45 keeps it held; under 0.3 it
  // lets go; a fresh push steps again; a push up reverses at once.
  const Step steps[] = {{{0, -0.5f}, false}, {{0, -0.7f}, true},  {{0.1f, -0.45f}, false}, {{0, -0.9f}, false},
                        {{0, -0.2f}, false}, {{0, -0.8f}, true},  {{0, 0.8f}, true}};
  int row = 0;
  for (const Step& s : steps) {
    const bool stepped = held.Stick(s.stick, kScreen);
    EXPECT_EQ(stepped, s.stepsNow) << s.stick.x << "," << s.stick.y;
    if (stepped) row += s.stick.y < 0 ? 1 : -1;
    EXPECT_EQ(Row(), row);
  }
  // Held over, it repeats like a key.
  held.Stick({0, -1}, kScreen);
  for (int f = 0; f < 60; ++f) held.Stick({0, -1}, kScreen), held.Update(1.0f / 60.0f, kScreen);
  EXPECT_GE(Row(), row + 5);
}

TEST_F(UiFocusHeld, TheLatestDeviceLeadsAndPlayTakesTheKeysBack) {
  held.Hold(Source::Keys, NavKey::Down, kScreen);
  held.Hold(Source::PadButtons, NavKey::Up, kScreen);
  EXPECT_EQ(held.held(), NavKey::Up);
  held.Release(Source::PadButtons, NavKey::Up);
  EXPECT_EQ(held.held(), NavKey::Down);  // the key still down takes over
  // Once a joystick steers, the menus let go of what was held.
  MakeJoystick("Stick", canvas, Anchor::BottomLeft, {260, 260}, {340, 340});
  const std::string at = Focused();
  held.Update(1.0f, kScreen);
  EXPECT_EQ(Focused(), at);
  EXPECT_FALSE(held.held().has_value());
}

TEST_F(UiFocus, ShouldersTurnTabsOfTheTopmostBarElsePageArrows) {
  SceneObject* bar = MakePanel("Bar", canvas);
  auto* tabs = bar->AddComponent<TabBar>();
  for (int i = 0; i < 3; ++i) {
    Button* t = Add("Tab" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 400}, bar);
    t->onClick.AddListener([tabs, i] { tabs->selected = i; });
    tabs->tabs.push_back(t);
  }
  Add("Content", {0, 0});
  // Right from the first, wrapping at the ends both ways.
  const char* right[] = {"Tab1", "Tab2", "Tab0"};
  for (const char* name : right) {
    EXPECT_TRUE(Navigate(NavKey::NextTab, kScreen));
    EXPECT_EQ(Focused(), name);
  }
  EXPECT_TRUE(Navigate(NavKey::PreviousTab, kScreen));
  EXPECT_EQ(tabs->selected, 2);
  EXPECT_EQ(clicks["Tab0"] + clicks["Tab1"] + clicks["Tab2"], 4);
  EXPECT_EQ(clicks["Content"], 0);
  // A locked neighbour is not pressed.
  tabs->tabs[0]->interactable = false;
  EXPECT_FALSE(Navigate(NavKey::NextTab, kScreen));
  EXPECT_EQ(tabs->selected, 2);
  // Without tabs, the screen's page arrows turn.
  bar->SetActive(false);
  Add("PrevCharBtn", {-800, 0});
  Add("NextCharBtn", {800, 0});
  EXPECT_TRUE(Navigate(NavKey::NextTab, kScreen));
  EXPECT_TRUE(Navigate(NavKey::NextTab, kScreen));
  EXPECT_TRUE(Navigate(NavKey::PreviousTab, kScreen));
  EXPECT_EQ(clicks["NextCharBtn"], 2);
  EXPECT_EQ(clicks["PrevCharBtn"], 1);
  // With neither, the shoulders have nothing to act on.
  for (const char* n : {"PrevCharBtn", "NextCharBtn"}) rt::FindByName(n)->SetActive(false);
  EXPECT_FALSE(Navigate(NavKey::NextTab, kScreen));
}

}  // namespace
