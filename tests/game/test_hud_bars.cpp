// The bounded value and the animated bar that shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "hud/FillBar.h"
#include "hud/FillImageEffect.h"
#include "hud/NumberText.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "ui/Widgets.h"

namespace {

using game::FillBar;
using game::FillImageEffect;

TEST(FillBarValue, ChangesStayWithinZeroAndTheMaximum) {
  struct Case {
    float current, max, inc, after, fill;
  } cases[] = {
      {40, 100, -500, 0, 0}, {40, 100, 500, 100, 1}, {40, 100, 25, 65, 0.65f}, {150, 100, 0, 150, 1},
      {10, 0, 5, 0, 0},  // no maximum: empty, never NaN
  };
  for (const auto& c : cases) {
    FillBar b{c.current, c.max};
    // The row with no increment skips the call and tests getFill alone: 150 of 100 keeps its value
    // while the fill is held at 1.
    if (c.inc != 0) b.IncValue(c.inc);
    EXPECT_FLOAT_EQ(b.CurrentValue, c.after);
    EXPECT_FLOAT_EQ(b.getFill(), c.fill);
    EXPECT_FALSE(std::isnan(b.getFill()));
  }
  FillBar r{3, 80};
  // Roof fills the bar to its maximum, here from 3 to 80.
  r.Roof();
  EXPECT_FLOAT_EQ(r.CurrentValue, 80);
}

TEST(NumberText, WholeValuesPlainFractionsWithTheirDigits) {
  EXPECT_EQ(game::FloatText(100), "100");
  EXPECT_EQ(game::FloatText(87.5f), "87.5");
  // Level-scaled stats read as the player expects: seven significant digits.
  EXPECT_EQ(game::FloatText(161.05101f), "161.051");
  EXPECT_EQ(game::FloatText(29.282001f), "29.282");
  EXPECT_EQ(game::FloatText(2.9282002f), "2.9282");
  EXPECT_EQ(game::FloatText(0.125f), "0.125");
  EXPECT_EQ(game::FloatText(0), "0");
  // Negative zero must not show its sign.
  EXPECT_EQ(game::FloatText(-0.0f), "0");
  // Bars: sums of fractional hits lose their float noise; real digits stay.
  const struct {
    // For example, 100 - 75.59999 gives about 24.40001 and is shown as 24.4, while 177.1561 keeps
    // its four decimals.
    float v;
    const char* text;
  } bars[] = {{100 - 75.59999f, "24.4"}, {95.8f, "95.8"}, {100 - 8.4f, "91.6"}, {87.5f, "87.5"},
              {33.333333f, "33.33333"}, {161.051f, "161.051"}, {177.1561f, "177.1561"}, {99.99999f, "100"},
              {0.004f, "0.004"}, {100, "100"}};
  for (const auto& b : bars) EXPECT_EQ(game::BarText(b.v), b.text) << b.v;
  // Cuts toward zero instead of rounding, so 99.8 becomes 99.
  EXPECT_EQ(game::WholeText(99.8f), "99");
  EXPECT_EQ(game::WholeText(-2.5f), "-2");
}

// Builds a bar on a freshly reset engine and steps it by hand, so a test can look at the text and
// the fill after each physics step. Warnings are counted through a log sink, because a starting
// count logs one.
class BarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Log::Reset();
    // Added after the log reset, so that the counter begins with this test's own lines.
    sink_ = rt::Log::AddSink([this](const rt::LogLine& l) {
      if (l.kind == rt::LogKind::Warn) ++warnings;
    });
  }
  void TearDown() override { rt::Engine::Reset(); }

  // The effect sits on the root and is pointed at the fill and the text below it. Both are also
  // kept in the fixture, so tests can read what was drawn.
  FillImageEffect* Bar(FillImageEffect::FillImgType type) {
    rt::BuildScope scope;
    auto* canvas = rt::ui::MakeCanvas("Canvas");
    auto* root = rt::ui::MakeWidget("HealthBar", canvas, rt::ui::Anchor::Center, {}, {400, 40});
    img = rt::ui::MakeFillImage("Fill", root, rt::ui::Anchor::Center, {}, {400, 40}, "Bar",
                                rt::Image::FillMethod::Horizontal);
    text = rt::ui::MakeText("Text", root, rt::ui::Anchor::Center, {}, {400, 40}, "");
    auto* fx = root->AddComponent<FillImageEffect>();
    fx->fillImgType = type;
    fx->myFillObj = &img->gameObject();
    fx->myText = text;
    return fx;
  }
  // One physics step (0.02 s at the default step) per frame.
  void Step() { rt::Engine::Get().Tick(0.02f); }

  rt::Image* img = nullptr;
  rt::Text* text = nullptr;
  int warnings = 0;

 private:
  int sink_ = 0;
};

TEST_F(BarTest, CountsDownOneUnitPerPhysicsStepAndFinishesOnTheValue) {
  FillImageEffect* fx = Bar(FillImageEffect::FillImgType::Fill);
  FillBar hp{100, 100};
  // Sets the bar at once, without counting, to give the count a known starting point.
  fx->FillAmountDirect(hp);
  EXPECT_EQ(text->text, "100 / 100");
  hp.CurrentValue = 70;
  fx->FillAmount(hp, 1);
  EXPECT_TRUE(fx->isRunning);
  std::vector<std::string> shown;
  // The limit of 40 ends the loop if the count never finishes, so the test fails instead of
  // hanging.
  for (int i = 0; i < 40 && fx->isRunning; ++i) {
    Step();
    shown.push_back(text->text);
  }
  EXPECT_FALSE(fx->isRunning);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.size(), 30u);
  // Every step but the last is seen: 100, 99, ... 72; the last step draws 71
  // and finishes in the same step on the value itself.
  EXPECT_EQ(shown.front(), "100 / 100");
  EXPECT_EQ(shown[shown.size() - 2], "72 / 100");
  EXPECT_EQ(text->text, "70 / 100");
  EXPECT_FLOAT_EQ(img->fillAmount, 0.7f);
}

TEST_F(BarTest, ShowsTheValueRoundedToEvenWhileTheFillIsExact) {
  FillImageEffect* fx = Bar(FillImageEffect::FillImgType::Fill);
  // Halves go to the even neighbour: 87.5 shows 88 but 86.5 shows 86. The fill is still taken from
  // the unrounded value, 0.875 and 0.865.
  const struct {
    float value;
    float shown;
  } cases[] = {{87.5f, 88}, {86.5f, 86}, {12.4f, 12}};
  for (const auto& c : cases) {
    FillBar b{c.value, 100};
    fx->FillAmountDirect(b);
    EXPECT_FLOAT_EQ(fx->CrntValue, c.shown) << c.value;
    EXPECT_FLOAT_EQ(img->fillAmount, c.value / 100);
  }
}

TEST_F(BarTest, ASecondCountTowardAHigherValueTurnsTheRunningCountUpward) {
  FillImageEffect* fx = Bar(FillImageEffect::FillImgType::Fill);
  FillBar hp{100, 100};
  fx->FillAmountDirect(hp);
  hp.CurrentValue = 50;
  fx->FillAmount(hp, 1);
  for (int i = 0; i < 10; ++i) Step();
  // Ten steps of one unit from 100.
  EXPECT_FLOAT_EQ(fx->CrntValue, 90);
  hp.CurrentValue = 95;
  // The count stands at 90 and the new target is 95, so the step must turn positive although the
  // count began downward. The running routine takes over the new target; a second one beside it
  // would move the bar twice per step.
  fx->FillAmount(hp, 1);
  EXPECT_FLOAT_EQ(fx->speed, 1);
  for (int i = 0; i < 20 && fx->isRunning; ++i) Step();
  EXPECT_FALSE(fx->isRunning);
  EXPECT_FLOAT_EQ(fx->CrntValue, 95);
  EXPECT_EQ(warnings, 1);  // one counting routine, one start line
}

TEST_F(BarTest, AFractionalShownValueStillEndsOnTheTarget) {
  FillImageEffect* fx = Bar(FillImageEffect::FillImgType::Fill);
  FillBar hp{87.5f, 100};
  fx->FillAmountDirect(hp);
  fx->FillAmount(hp, 1);  // already there: finishes on the unrounded value
  // The direct fill showed 88, the rounded value. One step is enough to end on 87.5.
  Step();
  EXPECT_FLOAT_EQ(fx->CrntValue, 87.5f);
  hp.CurrentValue = 70;
  fx->FillAmount(hp, 1);
  // Steps of one from 87.5 pass 70.5 and 69.5 without meeting 70, so the count has to stop when it
  // passes the target and then take the exact value.
  for (int i = 0; i < 40 && fx->isRunning; ++i) Step();
  EXPECT_FALSE(fx->isRunning);
  EXPECT_FLOAT_EQ(fx->CrntValue, 70);
}

TEST_F(BarTest, DragBarsSlideByTheirWidthAndABarWithoutMaximumStaysANumber) {
  FillImageEffect* fx = Bar(FillImageEffect::FillImgType::Drag);
  // The width is read after a step, since the slide is worked out from it.
  Step();
  auto* rect = rt::ui::Rt(&img->gameObject());
  ASSERT_FLOAT_EQ(fx->Width, 400);
  FillBar xp{25, 100};
  fx->FillAmountDirect(xp);
  // A quarter full leaves three quarters of the width hidden: (0.25 - 1) x 400 = -300.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -300);
  FillBar none{5, 0};
  fx->FillAmountDirect(none);
  EXPECT_FALSE(std::isnan(rect->anchoredPosition.x));
  EXPECT_EQ(text->text, "5 / 0");
  // Nothing out of nothing would be 0 / 0, so this checks that the counting path, like the direct
  // one, keeps NaN out of the position.
  FillBar empty{0, 0};
  fx->FillAmount(empty, 1);
  for (int i = 0; i < 20 && fx->isRunning; ++i) Step();
  EXPECT_FALSE(fx->isRunning);
  EXPECT_FALSE(std::isnan(rect->anchoredPosition.x));
}

}  // namespace
