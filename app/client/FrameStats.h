#pragma once
// Where a frame's time goes: game logic, 3D rendering, interface, presenting.
#include <string>
#include <vector>

namespace app {

struct FrameSample {
  double logic = 0, world = 0, ui = 0, present = 0;  // milliseconds
  // The frame waited for the GPU after the world and after the interface, so
  // its parts are exact; waiting costs a little, so such frames give the
  // split and the others the whole-frame figures.
  bool split = false;
  double Total() const { return logic + world + ui + present; }
};

// What a run's frames add up to: the mean split and the spread of whole frames.
struct FrameSummary {
  size_t frames = 0;
  FrameSample mean;
  double fps = 0, p50 = 0, p95 = 0, p99 = 0, max = 0;
};

class FrameStats {
 public:
  FrameStats() { samples_.reserve(1 << 14); }
  void Add(const FrameSample& s) { samples_.push_back(s); }
  size_t frames() const { return samples_.size(); }
  const FrameSample& sample(size_t i) const { return samples_[i]; }
  // Mean of each part over the frames after the first `skip` (warm-up): the
  // split frames when there are any.
  FrameSample Mean(size_t skip = 0) const;
  // The p-th percentile (0..100) of whole-frame time: the frames not split
  // when there are any.
  double PercentileTotal(double p, size_t skip = 0) const;
  FrameSummary Summarize(size_t skip = 0) const;
  // The longest whole frame among frames [from, to) and its index (-1: none).
  double MaxTotal(size_t from, size_t to, long* at = nullptr) const;
  // A short report: frames per second, the spread and milliseconds per part.
  std::string Report(size_t skip = 0) const;

 private:
  std::vector<FrameSample> samples_;
};

}  // namespace app
