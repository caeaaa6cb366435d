#pragma once
// Which widgets of the interface are laid from the kept picture and which
// are drawn straight. Each widget (or part of one) pushes a run of quads; a
// run that stays the same from frame to frame can be drawn once into the
// picture. Pure bookkeeping: the renderer does the drawing.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/Rect.h"

namespace app {

struct UiRun {
  const void* key = nullptr;
  int part = 0;
  uint32_t first = 0, count = 0;        // vertices
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;  // bounds on screen
  int same = 0;                         // frames in a row its quads have not changed
  bool kept = false;                    // laid from the picture this frame
  bool want = false;                    // would go into a new picture
  void Grow(float x, float y);
};

class KeptRuns {
 public:
  // Frames a run must stay the same before it joins the picture while other
  // runs change: a label that changes every second stays out of it.
  static constexpr int kSettleFrames = 90;
  // Frames the set of settled runs must stay before a picture of them is
  // drawn, at first; it grows while pictures keep going out of date soon.
  static constexpr int kFirstWait = 30;

  KeptRuns();

  // Counts for each run how many frames in a row it has stayed the same.
  // `sameQuads(run, lastRun)` compares the two runs' vertices.
  template <class SameQuads>
  static void Settle(std::vector<UiRun>& runs, const std::vector<UiRun>& last, bool resized, SameQuads sameQuads) {
    // Widgets come in the same order from frame to frame; one that appears
    // or goes shifts the rest a little, so the match looks a few runs ahead.
    size_t j = 0;
    for (UiRun& r : runs) {
      r.same = 0;
      if (resized) continue;
      for (size_t k = j; k < last.size() && k < j + 16; ++k) {
        const UiRun& l = last[k];
        if (l.key != r.key || l.part != r.part) continue;
        if (l.count == r.count && sameQuads(r, l)) r.same = l.same + 1;
        j = k + 1;
        break;
      }
    }
  }

  enum class Plan {
    Straight,  // draw every run straight
    Lay,       // lay the picture, then draw the runs not kept
    Redraw,    // draw the kept runs into a new picture first, then as Lay
  };
  // This frame's plan; sets the runs' `kept` flags. `lastCount` is how many
  // runs the last frame had.
  Plan Choose(std::vector<UiRun>& runs, size_t lastCount, int width, int height);
  // After Redraw: whether the picture could be drawn (a renderer that cannot
  // draw one stops asking).
  void Drawn(bool ok, int width, int height);
  void SetEnabled(bool on);
  bool laid() const { return valid_; }

 private:
  bool StillFits(std::vector<UiRun>& runs, int width, int height);
  using Key = std::pair<const void*, int>;
  std::vector<Key> keptKeys_, wantKeys_;
  std::vector<rt::Rect> straightBoxes_;
  uint64_t wantHash_ = 0;
  int wantSame_ = 0;           // frames the wanted set has stayed
  int wait_ = kFirstWait;      // frames it must stay before a new picture is drawn
  int keptFrames_ = 0;         // frames the current picture has been laid
  int width_ = 0, height_ = 0;  // the picture's
  bool valid_ = false;
  bool settled_ = false;       // the picture holds settled runs, not a whole still screen
  bool pendingSettled_ = false;
  bool broken_ = false;
  bool enabled_ = true;
};

}  // namespace app
