/*
 * Checks where a canvas puts its widgets on screen, which of them a point hits, and in what order
 * and opacity they are drawn. The tests hang widgets under the fixture's canvas, which is at scale
 * 1 on a 1920x1080 screen, then ask for rects, hits or a draw list. The screen size is an argument
 * of those calls, so one tree can be measured at several sizes without rebuilding it. Offsets and
 * sizes are given in canvas units, while the expected rects are in pixels, with x and y at the
 * lower left corner and y growing upward.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ui/Ui.h"

namespace {

using namespace rt;
using namespace rt::ui;

class UiLayout : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override {
    Screen::Reset();
    EngineTest::TearDown();
  }
  SceneObject* canvas = nullptr;
};

// The tolerance absorbs float rounding, since scales such as 2/3 have no exact value. A failure is
// reported from inside this helper, so callers that loop add a trace naming the screen.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(UiLayout, RectsFollowAnchorsPivotsAndTheScreenScale) {
  // The offset moves the pivot, here the middle: x is 960 + 100 - 200 / 2 = 960 and y is 540 + 50
  // - 100 / 2 = 540.
  SceneObject* mid = MakeWidget("Mid", canvas, Anchor::Center, {100, 50}, {200, 100});
  SceneObject* corner = MakeWidget("Corner", canvas, Anchor::TopRight, {-20, -20}, {100, 100});
  SceneObject* panel = MakePanel("Panel", canvas, 30);
  // Anchored along the panel's whole bottom edge, so the width is relative to the parent: 1860 -
  // 40 = 1820, leaving 20 at either side (x = 30 + 20 = 50).
  SceneObject* bar = MakeWidget("Bar", panel, {0, 0}, {1, 0}, {0, 10}, {-40, 20});
  // With the pivot on the bottom edge the offset of 10 lifts that edge, giving y = 30 + 10 = 40.
  Rt(bar)->pivot = {0.5f, 0.0f};
  struct Case {
    Vec2 screen;
    Rect mid, corner, panel, bar;
  };
  const float k = 2.0f / 3.0f;  // 1280x720 against 1920x1080
  // Anchors follow the real screen edges and only offsets and sizes are scaled: the corner's x is
  // 1280 - (20 + 100) * 2/3 = 1200.
  const std::vector<Case> cases = {
      {{1920, 1080}, {960, 540, 200, 100}, {1800, 960, 100, 100}, {30, 30, 1860, 1020}, {50, 40, 1820, 20}},
      {{1280, 720},
       {640, 360, 200 * k, 100 * k},
       {1280 - 120 * k, 720 - 120 * k, 100 * k, 100 * k},
       {30 * k, 30 * k, 1280 - 60 * k, 720 - 60 * k},
       {50 * k, 40 * k, 1280 - 100 * k, 20 * k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    ExpectRect(Rt(canvas)->ScreenRect(c.screen), {0, 0, c.screen.x, c.screen.y});
    ExpectRect(Rt(mid)->ScreenRect(c.screen), c.mid);
    ExpectRect(Rt(corner)->ScreenRect(c.screen), c.corner);
    ExpectRect(Rt(panel)->ScreenRect(c.screen), c.panel);
    ExpectRect(Rt(bar)->ScreenRect(c.screen), c.bar);
    // Sizes in canvas units do not depend on the screen.
    EXPECT_NEAR(Rt(bar)->width(), 1820.0f, 1e-3f);
  }
}

TEST_F(UiLayout, CanvasScaleIsTheGeometricMeanOfTheWidthAndHeightRatios) {
  auto* c = canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(c->ScaleFactor({1920, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(c->ScaleFactor({3840, 2160}), 2.0f);
  EXPECT_NEAR(c->ScaleFactor({2560, 1080}), std::sqrt(2560.0f / 1920.0f), 1e-5f);  // ultra-wide
  // The ratios cancel out: 1080/1920 * 1920/1080 = 1.
  EXPECT_NEAR(c->ScaleFactor({1080, 1920}), 1.0f, 1e-5f);                          // portrait
  // At 1 only the height ratio counts, 1080/1080, so the extra width no longer enlarges anything.
  c->matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(c->ScaleFactor({2560, 1080}), 1.0f, 1e-5f);
}

TEST_F(UiLayout, LocalScaleShrinksAWidgetAndItsChildrenAboutThePivot) {
  SceneObject* scroll = MakeWidget("Scroll", canvas, Anchor::Center, {}, {400, 200});
  SceneObject* text = MakeWidget("Text", scroll, Anchor::TopLeft, {10, -10}, {100, 50});
  scroll->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  ExpectRect(Rt(scroll)->ScreenRect(Screen::kReferenceSize), {860, 490, 200, 100});
  // The parent's scale halves the child's offset as well as its size. The parent's top is 490 +
  // 100 = 590, so the text starts at 590 - 5 - 25 = 560.
  ExpectRect(Rt(text)->ScreenRect(Screen::kReferenceSize), {860 + 5, 590 - 5 - 25, 50, 25});
  // Scale does not change what a layout author calls the size.
  EXPECT_EQ(Rt(text)->size(), (Vec2{100, 50}));
  // At zero scale the size cannot be worked back from the screen rect, as that would divide by
  // zero.
  scroll->transform().SetLocalScale({0, 0, 1});  // popping in from nothing
  EXPECT_EQ(Rt(text)->size(), (Vec2{100, 50}));
}

TEST_F(UiLayout, ScreenPositionPlacesThePivotOnAPoint) {
  SceneObject* group = MakeWidget("Marks", canvas, Anchor::BottomLeft, {300, 100}, {600, 400});
  SceneObject* mark = MakeWidget("Mark", group, Anchor::Center, {}, {64, 64});
  // The last screen has another aspect ratio, so the parent's offset and the scale must both be
  // undone correctly to land on the point.
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 720}, Vec2{800, 1200}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Rt(mark)->SetScreenPosition({123, 456}, screen);
    const Rect r = Rt(mark)->ScreenRect(screen);
    EXPECT_NEAR(r.center().x, 123.0f, 1e-3f);
    EXPECT_NEAR(r.center().y, 456.0f, 1e-3f);
  }
  // The anchors now span the 600-unit parent, yet SetSize takes the final width, not a difference
  // from the parent's.
  Rt(mark)->SetAnchors({0, 0}, {1, 0});
  Rt(mark)->SetSize({100, 30});
  EXPECT_NEAR(Rt(mark)->width(), 100.0f, 1e-3f);
  EXPECT_NEAR(Rt(mark)->height(), 30.0f, 1e-3f);
}

TEST_F(UiLayout, HitTestPicksTheTopmostTarget) {
  Button* back = MakeButton("Back", canvas, Anchor::Center, {}, {400, 400}, "b");
  Button* front = MakeButton("Front", canvas, Anchor::Center, {100, 0}, {200, 200}, "f");
  Image* icon = MakeImage("Icon", &front->gameObject(), Anchor::Center, {}, {50, 50}, "i");
  const Vec2 s = Screen::kReferenceSize;
  EXPECT_EQ(HitTest({960 - 150, 540}, s), back);   // only the back one there
  EXPECT_EQ(HitTest({960 + 100, 540}, s), front);  // the later sibling is on top
  EXPECT_EQ(Raycast({960 + 100, 540}, s).object, &icon->gameObject());  // its icon counts as it
  EXPECT_EQ(HitTest({100, 100}, s), nullptr);

  // A locked button on top swallows the tap; it does not fall through.
  front->interactable = false;
  EXPECT_EQ(HitTest({960 + 100, 540}, s), nullptr);
  front->interactable = true;

  // A later canvas with a higher order covers both, however early it was made.
  SceneObject* popup = MakeCanvas("Popup", 5);
  SceneObject* lower = MakeCanvas("Lower", -1);
  // Spans x 910 to 1210, so it also contains the probed 1060. Its canvas order keeps it beneath
  // although it was made after the other buttons.
  MakeButton("Under", lower, Anchor::Center, {100, 0}, {300, 300}, "u");
  Image* cover = MakeImage("Cover", popup, Anchor::Center, {}, {1000, 1000}, "panel");
  // A plain image blocks the tap without being a button, so HitTest finds nothing while Raycast
  // names the image.
  EXPECT_EQ(HitTest({960 + 100, 540}, s), nullptr);
  EXPECT_EQ(Raycast({960 + 100, 540}, s).object, &cover->gameObject());
  // A group that lets clicks through uncovers what lies below.
  auto* g = popup->AddComponent<CanvasGroup>();
  g->blocksRaycasts = false;
  EXPECT_EQ(HitTest({960 + 100, 540}, s), front);
  // Disabled before the group blocks again, so the next check passes only if a disabled canvas is
  // ignored.
  popup->GetComponent<Canvas>()->SetEnabled(false);
  g->blocksRaycasts = true;
  EXPECT_EQ(HitTest({960 + 100, 540}, s), front);
  // A hidden button takes nothing.
  front->gameObject().SetActive(false);
  // The icon goes with its hidden parent; otherwise it would still cover this point.
  EXPECT_EQ(HitTest({960 + 100, 540}, s), back);
}

TEST_F(UiLayout, DrawListIsBackToFrontWithCombinedAlpha) {
  SceneObject* panel = MakePanel("Panel", canvas);
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SceneObject* inner = MakeWidget("Inner", panel, Anchor::Center, {}, {10, 10});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeWidget("Hidden", panel, Anchor::Center, {}, {10, 10})->SetActive(false);
  MakeWidget("Last", canvas, Anchor::Center, {}, {10, 10});
  std::vector<DrawItem> items;
  CollectDrawList({1280, 720}, items);
  std::vector<std::string> names;
  for (const DrawItem& d : items) names.push_back(d.object->name);
  // A parent comes before its children and siblings keep their creation order. Widgets without an
  // image are listed too, and the inactive one is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Panel", "Inner", "Last"}));
  // Nested groups multiply: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(items[2].alpha, 0.25f);
  EXPECT_NEAR(items[3].scale, 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*inner), 0.25f, 1e-6f);
}

}  // namespace
