/*
 * Boils recorded frame times down to a mean, percentiles, a maximum and a one-line report. Report
 * formats what Summarize gathers; Summarize takes the parts from Mean and the spread from
 * SortedTotals. The two may draw on different frames, so the four parts need not add up to the
 * reported ms/frame.
 */
#include "client/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Nearest rank on sorted times.
double Rank(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  // Adding 0.5 before the cut rounds to the nearest index: for 100 values and p 95, 0.95 * 99 +
  // 0.5 = 94.55 gives index 94.
  size_t k = static_cast<size_t>(std::clamp(p / 100.0, 0.0, 1.0) * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[k];
}

// Whether any frame after `skip` has split == want.
bool Any(const std::vector<FrameSample>& samples, size_t skip, bool want) {
  for (size_t i = skip; i < samples.size(); ++i)
    if (samples[i].split == want) return true;
  return false;
}

std::vector<double> SortedTotals(const std::vector<FrameSample>& samples, size_t skip) {
  // When every frame was split they are all kept, so the list is empty only if no frame follows
  // skip.
  const bool whole = Any(samples, skip, false);
  std::vector<double> t;
  for (size_t i = skip; i < samples.size(); ++i)
    if (!whole || !samples[i].split) t.push_back(samples[i].Total());
  std::sort(t.begin(), t.end());
  return t;
}

}  // namespace

FrameSample FrameStats::Mean(size_t skip) const {
  FrameSample m;
  // Keeps the division below off zero: past this line at least one frame is counted.
  if (samples_.size() <= skip) return m;
  const bool split = Any(samples_, skip, true);
  size_t count = 0;
  for (size_t i = skip; i < samples_.size(); ++i) {
    if (split && !samples_[i].split) continue;
    m.logic += samples_[i].logic;
    m.world += samples_[i].world;
    m.ui += samples_[i].ui;
    m.present += samples_[i].present;
    ++count;
  }
  double n = static_cast<double>(count);
  m.logic /= n;
  m.world /= n;
  m.ui /= n;
  m.present /= n;
  return m;
}

double FrameStats::PercentileTotal(double p, size_t skip) const {
  if (samples_.size() <= skip) return 0;
  return Rank(SortedTotals(samples_, skip), p);
}

double FrameStats::MaxTotal(size_t from, size_t to, long* at) const {
  double worst = 0;
  if (at) *at = -1;
  // Clamping lets to lie past the end. Of equal frames the first is reported, as only a longer one
  // replaces it.
  for (size_t i = from; i < std::min(to, samples_.size()); ++i)
    if (samples_[i].Total() > worst) {
      worst = samples_[i].Total();
      if (at) *at = static_cast<long>(i);
    }
  return worst;
}

FrameSummary FrameStats::Summarize(size_t skip) const {
  FrameSummary s;
  if (samples_.size() <= skip) return s;
  s.frames = samples_.size() - skip;
  s.mean = Mean(skip);
  const std::vector<double> t = SortedTotals(samples_, skip);
  double total = 0;
  for (double v : t) total += v;
  total /= static_cast<double>(t.size());
  // Milliseconds to a rate: a mean of 20 ms gives 50 fps.
  s.fps = total > 0 ? 1000.0 / total : 0.0;
  s.p50 = Rank(t, 50);
  s.p95 = Rank(t, 95);
  s.p99 = Rank(t, 99);
  s.max = t.back();
  return s;
}

std::string FrameStats::Report(size_t skip) const {
  const FrameSummary s = Summarize(skip);
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "frames %zu  fps %.1f  ms/frame %.2f (p50 %.2f, p95 %.2f, p99 %.2f, max %.2f): "
                "logic %.2f, world %.2f, ui %.2f, present %.2f\n",
                s.frames, s.fps, s.fps > 0 ? 1000.0 / s.fps : 0.0, s.p50, s.p95, s.p99, s.max, s.mean.logic, s.mean.world, s.mean.ui,
                s.mean.present);
  return buf;
}

}  // namespace app
