// Lists dragged by a mouse or a finger: the content follows the finger, a
// touch that becomes a drag presses nothing, a flick glides on and stops at
// the ends, and rows scrolled out of view take no taps.
#include <map>
#include <string>

#include "EngineFixture.h"
#include "ui/PointerRouter.h"
#include "ui/Scrolling.h"
#include "ui/Ui.h"

namespace {

using namespace rt;
using namespace rt::ui;

const Vec2 kScreen{1920, 1080};
constexpr float kDt = 1.0f / 60.0f;

class UiDrag : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = MakeCanvas("Canvas");
    MakeTouchField("TouchField", canvas);
    // A 400-pixel window on six 200-pixel rows: 800 pixels to scroll.
    list = MakeScrollView("List", canvas, Anchor::Center, {0, 0}, {600, 400}, 1200);
    for (int i = 0; i < 6; ++i) {
      const std::string name = "Row" + std::to_string(i);
      Button* b = MakeButton(name, &list->content->gameObject(), Anchor::TopCenter,
                             {0, -20.0f - 200.0f * static_cast<float>(i)}, {500, 160}, "Button");
      b->onClick.AddListener([this, name] { ++clicks[name]; });
      rows.push_back(b);
    }
    Button* out = MakeButton("Outside", canvas, Anchor::Center, {600, 0}, {200, 200}, "Button");
    out->onClick.AddListener([this] { ++clicks["Outside"]; });
  }
  // The list's position in pixels from the top.
  float Offset() const { return (1.0f - list->verticalNormalizedPosition()) * 800.0f; }
  // A finger from `from` moving by `by` over `frames` frames, then `still`
  // frames held in place, then lifted.
  void Drag(Vec2 from, Vec2 by, int frames, int still = 0) {
    router.Down(1, from, kScreen);
    for (int i = 1; i <= frames; ++i) {
      router.Move(1, from + by * (static_cast<float>(i) / static_cast<float>(frames)), kScreen);
      router.Update(kDt, kScreen);
    }
    for (int i = 0; i < still; ++i) router.Update(kDt, kScreen);
    router.Up(1, from + by, kScreen);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) router.Update(kDt, kScreen);
  }
  Vec2 CentreOf(const Button* b) const {
    return b->gameObject().GetComponent<RectTransform>()->ScreenRect(kScreen).center();
  }

  SceneObject* canvas = nullptr;
  ScrollView* list = nullptr;
  std::vector<Button*> rows;
  PointerRouter router;
  std::map<std::string, int> clicks;
};

TEST_F(UiDrag, TheContentFollowsTheFingerAndADragPressesNothing) {
  const Vec2 row1 = CentreOf(rows[1]);
  // Slowly, and held still before lifting: no glide afterwards.
  Drag(row1, {0, 300}, 30, 10);
  EXPECT_NEAR(Offset(), 300.0f, 0.5f);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(rows[1]->isPressed());
  EXPECT_FALSE(router.Scrolling());
  Frames(30);
  EXPECT_NEAR(Offset(), 300.0f, 0.5f);
  // And back down, from the empty space between two rows.
  Drag(CentreOf(rows[3]) + Vec2{0, 100}, {0, -120}, 20, 10);
  EXPECT_NEAR(Offset(), 180.0f, 0.5f);
  // Sideways moves do not move a list that scrolls up and down.
  Drag(CentreOf(rows[2]), {200, 0}, 20, 10);
  EXPECT_NEAR(Offset(), 180.0f, 0.5f);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiDrag, ATapOrATremorWithinTheSlopStillPressesTheRow) {
  const float slop = PointerRouter::DragSlop(kScreen);
  struct Case {
    Vec2 by;
    int clicks;
  };
  const Case cases[] = {{{0, 0}, 1}, {{0, slop * 0.8f}, 1}, {{slop * 0.7f, -slop * 0.5f}, 1}, {{0, slop * 1.5f}, 0}};
  for (const Case& c : cases) {
    clicks.clear();
    list->SetVerticalNormalizedPosition(1.0f);
    Drag(CentreOf(rows[0]), c.by, 3, 3);
    EXPECT_EQ(clicks["Row0"], c.clicks) << c.by.x << "," << c.by.y;
    if (c.clicks) {
      EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
    }
  }
  // Out of the list nothing turns into a drag: the plain button's own rule
  // holds (lifting off it does not click).
  clicks.clear();
  list->SetVerticalNormalizedPosition(1.0f);
  const Vec2 outside{960 + 600, 540};
  Drag(outside, {0, slop * 2}, 5);
  EXPECT_EQ(clicks["Outside"], 1);  // still over the button
  Drag(outside, {0, 300}, 5);
  EXPECT_EQ(clicks["Outside"], 1);  // lifted off it
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UiDrag, AFlickGlidesOnSlowsDownAndStopsAtTheEnd) {
  // 150 pixels in 5 frames: 1800 pixels a second.
  Drag(CentreOf(rows[1]), {0, 150}, 5);
  const float atRelease = Offset();
  EXPECT_NEAR(atRelease, 150.0f, 0.5f);
  EXPECT_TRUE(router.Scrolling());
  float last = atRelease, lastStep = 1e9f;
  int frames = 0;
  while (router.Scrolling() && frames < 600) {
    Frames(1);
    ++frames;
    const float step = Offset() - last;
    EXPECT_GE(step, 0.0f);
    EXPECT_LE(step, lastStep + 1e-3f);  // slowing down
    lastStep = step;
    last = Offset();
  }
  EXPECT_FALSE(router.Scrolling());
  EXPECT_GT(Offset(), atRelease + 200.0f);
  EXPECT_LT(Offset(), 800.0f);
  EXPECT_TRUE(clicks.empty());

  // A harder flick runs into the end and stops there, not past it.
  Drag(CentreOf(rows[4]), {0, 300}, 3);
  Frames(300);
  EXPECT_FALSE(router.Scrolling());
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
  const Rect view = ViewportRect(*list, kScreen);
  const Rect last5 = rows[5]->gameObject().GetComponent<RectTransform>()->ScreenRect(kScreen);
  EXPECT_GE(last5.y, view.y);  // the last row stays in the window
  // Dragging on past the end does not move the content either.
  Drag(CentreOf(rows[5]), {0, 200}, 10, 5);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
  Drag(CentreOf(rows[5]), {0, -2000}, 10, 5);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiDrag, ATouchOnAGlidingListStopsItWithoutPressingTheRowUnderIt) {
  Drag(CentreOf(rows[1]), {0, 150}, 5);
  Frames(3);
  ASSERT_TRUE(router.Scrolling());
  const Vec2 middle{960, 540};
  router.Down(2, middle, kScreen);
  const float held = Offset();
  Frames(10);
  EXPECT_FLOAT_EQ(Offset(), held);
  router.Up(2, middle, kScreen);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(router.Scrolling());
  // The next tap presses again.
  router.Down(2, middle, kScreen);
  router.Up(2, middle, kScreen);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiDrag, RowsScrolledOutOfViewTakeNoTaps) {
  // Row 0 lies above the window once the list has moved 200 pixels; a tap
  // where it would be lands on what is behind the list.
  const Vec2 row0 = CentreOf(rows[0]);
  Drag(CentreOf(rows[1]), {0, 200}, 30, 10);
  const Vec2 hidden = CentreOf(rows[0]);
  EXPECT_GT(hidden.y, ViewportRect(*list, kScreen).y + 400);
  router.Down(3, hidden, kScreen);
  router.Up(3, hidden, kScreen);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(HitTest(hidden, kScreen), nullptr);
  // Where row 0 was, row 1 now shows and takes the tap.
  router.Down(3, row0, kScreen);
  router.Up(3, row0, kScreen);
  EXPECT_EQ(clicks["Row1"], 1);
}

TEST_F(UiDrag, LockedRowsStillDragTheList) {
  rows[1]->interactable = false;
  Drag(CentreOf(rows[1]), {0, 200}, 20, 5);
  EXPECT_NEAR(Offset(), 200.0f, 0.5f);
}

TEST_F(UiDrag, ASwipeAcrossAPagedScreenTurnsThePage) {
  Button* prev = MakeButton("PrevCharBtn", canvas, Anchor::MiddleLeft, {100, 0}, {120, 120}, "Arrow");
  Button* next = MakeButton("NextCharBtn", canvas, Anchor::MiddleRight, {-100, 0}, {120, 120}, "Arrow");
  int prevs = 0, nexts = 0;
  prev->onClick.AddListener([&] { ++prevs; });
  next->onClick.AddListener([&] { ++nexts; });
  const Vec2 empty{300, 800};
  struct Case {
    Vec2 from, by;
    int nexts, prevs;
  };
  const Case cases[] = {
      {empty, {-400, 0}, 1, 0},   // right to left: the next page
      {empty, {400, 60}, 0, 1},   // left to right, a little slanted: the previous
      {empty, {-150, 0}, 0, 0},   // too short
      {empty, {-400, 300}, 0, 0}, // too steep
      {{960, 540}, {-400, 0}, 0, 0},  // on a list: it is the list's drag
  };
  for (const Case& c : cases) {
    nexts = prevs = 0;
    Drag(c.from, c.by, 10, 2);
    EXPECT_EQ(nexts, c.nexts) << c.by.x << "," << c.by.y;
    EXPECT_EQ(prevs, c.prevs) << c.by.x << "," << c.by.y;
  }
  // Without page arrows a swipe is only a look drag.
  prev->gameObject().SetActive(false);
  next->gameObject().SetActive(false);
  router.TakeLookPixels();
  Drag(empty, {-400, 0}, 10);
  EXPECT_EQ(nexts, 0);
  EXPECT_FLOAT_EQ(router.TakeLookPixels(), -400.0f);
}

}  // namespace
