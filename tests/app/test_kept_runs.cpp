// Which widgets are laid from the interface's kept picture: never one that
// changed since the picture was drawn, never one over a widget drawn straight
// before it, and a still screen goes into a picture at once.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "ui/KeptRuns.h"

namespace app {
namespace {

// A widget as the renderer sees it: a run of quads in a box, with a "look"
// standing for its vertices (same look, same quads).
struct W {
  int id;
  float x0, y0, x1, y1;
  uint32_t look = 0;
};

class Screen {
 public:
  // Runs one frame and checks what may never happen, whatever the plan.
  KeptRuns::Plan Frame(const std::vector<W>& widgets, int width = 1280, int height = 720, bool drawOk = true) {
    std::vector<UiRun> runs;
    for (const W& w : widgets) {
      UiRun r;
      r.key = &keys_[w.id];
      r.first = w.look;  // the test's stand-in for the quads
      r.count = 6;
      r.Grow(w.x0, w.y0);
      r.Grow(w.x1, w.y1);
      runs.push_back(r);
    }
    KeptRuns::Settle(runs, last_, width != lastW_ || height != lastH_,
                     [](const UiRun& a, const UiRun& b) { return a.first == b.first; });
    KeptRuns::Plan plan = kept_.Choose(runs, last_.size(), width, height);
    if (plan == KeptRuns::Plan::Redraw) {
      kept_.Drawn(drawOk, width, height);
      if (drawOk) {
        picture_.clear();
        for (const UiRun& r : runs)
          if (r.kept) picture_[r.key] = r.first;
        ++redraws_;
      }
      plan = drawOk ? KeptRuns::Plan::Lay : KeptRuns::Plan::Straight;
    }
    keptNow_.clear();
    for (size_t i = 0; i < runs.size(); ++i) {
      const UiRun& r = runs[i];
      if (plan != KeptRuns::Plan::Lay || !r.kept) continue;
      keptNow_.push_back(widgets[i].id);
      // Laid from the picture: it must look as it did when the picture was drawn.
      auto it = picture_.find(r.key);
      EXPECT_TRUE(it != picture_.end() && it->second == r.first) << "stale widget " << widgets[i].id;
      // Nothing drawn straight before it may lie under it.
      for (size_t j = 0; j < i; ++j) {
        const UiRun& s = runs[j];
        if (s.kept) continue;
        const bool overlap = s.x0 <= r.x1 && r.x0 <= s.x1 && s.y0 <= r.y1 && r.y0 <= s.y1;
        EXPECT_FALSE(overlap) << "widget " << widgets[i].id << " laid over straight " << widgets[j].id;
      }
    }
    if (plan == KeptRuns::Plan::Lay) {
      // Every widget of the picture is still on screen.
      size_t found = 0;
      for (const UiRun& r : runs) found += r.kept;
      EXPECT_EQ(found, picture_.size());
    }
    last_ = runs;
    lastW_ = width;
    lastH_ = height;
    return plan;
  }
  const std::vector<int>& keptNow() const { return keptNow_; }
  int redraws() const { return redraws_; }
  KeptRuns& kept() { return kept_; }

 private:
  int keys_[64] = {};
  KeptRuns kept_;
  std::vector<UiRun> last_;
  std::map<const void*, uint32_t> picture_;
  std::vector<int> keptNow_;
  int lastW_ = 0, lastH_ = 0, redraws_ = 0;
};

using Plan = KeptRuns::Plan;

const std::vector<W> kMenu = {{0, 0, 0, 1280, 720}, {1, 100, 100, 400, 200}, {2, 100, 300, 400, 400}};

TEST(KeptRuns, AStillScreenGoesIntoAPictureOnItsSecondFrame) {
  Screen s;
  EXPECT_EQ(s.Frame(kMenu), Plan::Straight);
  EXPECT_EQ(s.Frame(kMenu), Plan::Lay);
  EXPECT_EQ(s.redraws(), 1);
  EXPECT_EQ(s.keptNow(), (std::vector<int>{0, 1, 2}));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(s.Frame(kMenu), Plan::Lay);
  EXPECT_EQ(s.redraws(), 1);  // drawn once, laid since
}

TEST(KeptRuns, WhatChangesLeavesThePictureAtOnce) {
  struct Case {
    const char* what;
    std::vector<W> next;
  };
  std::vector<W> pressed = kMenu, gone = {kMenu[0], kMenu[2]};
  pressed[1].look = 1;
  const std::vector<Case> cases = {{"a widget looks different", pressed}, {"a widget is hidden", gone}};
  for (const Case& c : cases) {
    Screen s;
    s.Frame(kMenu);
    ASSERT_EQ(s.Frame(kMenu), Plan::Lay) << c.what;
    // The others have not settled long enough to be kept alone.
    EXPECT_EQ(s.Frame(c.next), Plan::Straight) << c.what;
    EXPECT_TRUE(s.keptNow().empty()) << c.what;
    // Still again: a new picture.
    EXPECT_EQ(s.Frame(c.next), Plan::Lay) << c.what;
    EXPECT_EQ(s.redraws(), 2) << c.what;
  }
  Screen s;
  s.Frame(kMenu);
  s.Frame(kMenu);
  EXPECT_EQ(s.Frame(kMenu, 1920, 1080), Plan::Straight) << "a new screen size";
  EXPECT_EQ(s.Frame(kMenu, 1920, 1080), Plan::Lay);
}

// The play screen: frames and buttons stay, a clock changes every second,
// marks move every frame over the map.
std::vector<W> PlayScreen(int frame) {
  return {{0, 40, 600, 380, 630},                                      // health frame
          {1, 540, 620, 740, 680, static_cast<uint32_t>(frame / 60)},  // clock
          {2, 980, 540, 1140, 700},                                    // map disc
          {3, 980, 540, 1140, 700, static_cast<uint32_t>(frame)},      // marks, over the disc
          {4, 180, 180, 400, 400},                                     // joystick
          {5, 1000, 380, 1140, 520}};                                  // claw button
}

TEST(KeptRuns, ThePlayScreenKeepsWhatStaysAndDrawsWhatChangesStraight) {
  Screen s;
  int laid = 0;
  for (int f = 0; f < 600; ++f) {
    if (s.Frame(PlayScreen(f)) == Plan::Lay) {
      ++laid;
      EXPECT_EQ(s.keptNow(), (std::vector<int>{0, 2, 4, 5})) << "frame " << f;
    }
  }
  // Settling takes a couple of seconds, then the picture stays.
  EXPECT_GT(laid, 400);
  EXPECT_EQ(s.redraws(), 1);
  // The health frame changes once (a hit): a new picture without it at
  // once, and with it again once it has settled.
  std::vector<W> hit = PlayScreen(600);
  hit[0].look = 1;
  EXPECT_EQ(s.Frame(hit), Plan::Lay);
  EXPECT_EQ(s.keptNow(), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(s.redraws(), 2);
  for (int f = 601; f < 800; ++f) {
    hit = PlayScreen(f);
    hit[0].look = 1;
    s.Frame(hit);
  }
  EXPECT_EQ(s.keptNow(), (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(s.redraws(), 3);
}

TEST(KeptRuns, AWidgetOverAChangingOneDrawnBeforeItIsDrawnStraight) {
  Screen s;
  std::vector<W> screen = {{0, 0, 0, 100, 100},       // settled, under the spinner
                           {1, 50, 50, 150, 150},     // a spinner
                           {2, 120, 120, 300, 300},   // settled, over the spinner
                           {3, 600, 600, 700, 700}};  // settled, far away
  for (int f = 0; f < 300; ++f) {
    screen[1].look = static_cast<uint32_t>(f);
    s.Frame(screen);
  }
  EXPECT_EQ(s.keptNow(), (std::vector<int>{0, 3}));
}

TEST(KeptRuns, AWidgetMovingAcrossKeptOnesNeverShowsThemStale) {
  Screen s;
  std::vector<W> screen = {{0, 0, 0, 40, 40}, {1, 200, 0, 260, 60}, {2, 400, 0, 460, 60}, {3, 700, 0, 760, 60}};
  for (int f = 0; f < 900; ++f) {
    // A cursor sweeps left to right every 5 s, drawn before the others.
    const float x = static_cast<float>(f % 300) * 3.0f;
    screen[0] = {0, x, 0, x + 40, 40, static_cast<uint32_t>(f)};
    s.Frame(screen);  // the fixture checks nothing kept lies over it
  }
}

TEST(KeptRuns, NoPictureWhenOffOrWhenOneCannotBeDrawn) {
  Screen off;
  off.kept().SetEnabled(false);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(off.Frame(kMenu), Plan::Straight);
  Screen failing;
  failing.Frame(kMenu);
  EXPECT_EQ(failing.Frame(kMenu, 1280, 720, false), Plan::Straight);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(failing.Frame(kMenu), Plan::Straight);  // stops asking
}

TEST(KeptRuns, RandomScreensNeverLayAStaleOrMisorderedWidget) {
  // Widgets that change at different rates, move, appear and go; the
  // fixture checks every frame.
  std::mt19937 rng(1234);
  Screen s;
  std::vector<W> screen;
  for (int i = 0; i < 24; ++i) {
    const float x = static_cast<float>(rng() % 1200), y = static_cast<float>(rng() % 650);
    screen.push_back({i, x, y, x + 20 + static_cast<float>(rng() % 200), y + 20 + static_cast<float>(rng() % 100)});
  }
  int laid = 0;
  for (int f = 0; f < 3000; ++f) {
    std::vector<W> shown;
    for (W& w : screen) {
      const int rate = w.id % 6;  // 0: never changes ... 5: often
      if (rate > 0 && rng() % (400 / rate) == 0) w.look++;
      if (w.id % 7 == 3 && rng() % 50 == 0) {
        w.x0 += 15;
        w.x1 += 15;
      }
      if (w.id % 5 == 4 && (f / 400) % 2 == 1) continue;  // hidden for a while
      shown.push_back(w);
    }
    laid += s.Frame(shown) == Plan::Lay;
  }
  EXPECT_GT(laid, 0);
}

}  // namespace
}  // namespace app
