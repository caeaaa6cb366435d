// Focus navigation for menus: what a keyboard or a gamepad reaches, presses
// and closes, through the same clicks a tap makes.
#include <map>
#include <string>

#include "EngineFixture.h"
#include "ui/Focus.h"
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
  (void)under;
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

}  // namespace
