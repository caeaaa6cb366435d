#include "ui/KeptRuns.h"

#include <algorithm>

namespace app {

namespace {

bool Overlaps(const rt::Rect& a, const UiRun& r) {
  return r.x0 < a.x + a.width && a.x < r.x1 && r.y0 < a.y + a.height && a.y < r.y1;
}

// A pixel's margin: quads that only touch may still share a pixel.
rt::Rect Box(const UiRun& r) { return {r.x0 - 1, r.y0 - 1, r.x1 - r.x0 + 2, r.y1 - r.y0 + 2}; }

}  // namespace

void UiRun::Grow(float x, float y) {
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x);
  y1 = std::max(y1, y);
}

KeptRuns::KeptRuns() {
  keptKeys_.reserve(2048);
  wantKeys_.reserve(2048);
  straightBoxes_.reserve(2048);
}

bool KeptRuns::StillFits(std::vector<UiRun>& runs, int width, int height) {
  if (!valid_ || width != width_ || height != height_) return false;
  // The kept runs must all be here, in order, each as it was, and none may
  // lie over a run drawn straight before it (the picture is laid first).
  straightBoxes_.clear();
  size_t k = 0;
  for (UiRun& r : runs) {
    r.kept = k < keptKeys_.size() && keptKeys_[k] == Key(r.key, r.part);
    if (!r.kept) {
      straightBoxes_.push_back(Box(r));
      continue;
    }
    ++k;
    if (r.same < 1) return false;
    for (const rt::Rect& b : straightBoxes_)
      if (Overlaps(b, r)) return false;
  }
  return k == keptKeys_.size();
}

KeptRuns::Plan KeptRuns::Choose(std::vector<UiRun>& runs, size_t lastCount, int width, int height) {
  const bool fits = StillFits(runs, width, height);
  if (valid_ && !fits) {
    // One that served a while is drawn again at once without what changed;
    // one of settled runs that was soon out of date waits longer each time.
    wait_ = !settled_ || keptFrames_ >= 60 ? 0 : std::clamp(wait_ * 2, kFirstWait, 180);
    valid_ = false;
  }
  if (!fits)
    for (UiRun& r : runs) r.kept = false;
  // A screen that is all as it was last frame goes into a picture at once;
  // otherwise only settled runs do, once the set of them has stayed a while.
  bool allSame = runs.size() == lastCount;
  for (const UiRun& r : runs) allSame = allSame && r.same >= 1;
  const int settle = allSame ? 1 : kSettleFrames;
  straightBoxes_.clear();
  wantKeys_.clear();
  uint64_t hash = 1469598103934665603ull;
  for (UiRun& r : runs) {
    bool want = r.same >= settle;
    for (size_t b = 0; want && b < straightBoxes_.size(); ++b)
      if (Overlaps(straightBoxes_[b], r)) want = false;
    r.want = want;
    if (want) {
      wantKeys_.emplace_back(r.key, r.part);
      hash = (hash ^ reinterpret_cast<uintptr_t>(r.key) ^ static_cast<uint64_t>(r.part)) * 1099511628211ull;
    } else {
      straightBoxes_.push_back(Box(r));
    }
  }
  wantSame_ = hash == wantHash_ ? wantSame_ + 1 : 0;
  wantHash_ = hash;
  const bool better = !wantKeys_.empty() && (!valid_ || wantKeys_ != keptKeys_);
  if (better && enabled_ && !broken_ && (allSame || wantSame_ >= wait_)) {
    for (UiRun& r : runs) r.kept = r.want;
    pendingSettled_ = !allSame;
    return Plan::Redraw;
  }
  if (valid_) ++keptFrames_;
  return valid_ ? Plan::Lay : Plan::Straight;
}

void KeptRuns::Drawn(bool ok, int width, int height) {
  valid_ = ok;
  broken_ = !ok;
  keptFrames_ = 0;
  settled_ = pendingSettled_;
  width_ = width;
  height_ = height;
  if (ok) keptKeys_ = wantKeys_;
}

void KeptRuns::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) valid_ = false;
}

}  // namespace app
