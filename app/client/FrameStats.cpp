#include "client/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace app {

FrameSample FrameStats::Mean(size_t skip) const {
  FrameSample m;
  if (samples_.size() <= skip) return m;
  for (size_t i = skip; i < samples_.size(); ++i) {
    m.logic += samples_[i].logic;
    m.world += samples_[i].world;
    m.ui += samples_[i].ui;
    m.present += samples_[i].present;
  }
  double n = static_cast<double>(samples_.size() - skip);
  m.logic /= n;
  m.world /= n;
  m.ui /= n;
  m.present /= n;
  return m;
}

double FrameStats::PercentileTotal(double p, size_t skip) const {
  if (samples_.size() <= skip) return 0;
  std::vector<double> t;
  for (size_t i = skip; i < samples_.size(); ++i) t.push_back(samples_[i].Total());
  std::sort(t.begin(), t.end());
  size_t k = static_cast<size_t>(std::clamp(p / 100.0, 0.0, 1.0) * static_cast<double>(t.size() - 1) + 0.5);
  return t[k];
}

std::string FrameStats::Report(size_t skip) const {
  FrameSample m = Mean(skip);
  double total = m.Total();
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "frames %zu  fps %.1f  ms/frame %.2f (p95 %.2f): logic %.2f, world %.2f, ui %.2f, present %.2f\n",
                samples_.size() > skip ? samples_.size() - skip : 0, total > 0 ? 1000.0 / total : 0.0, total,
                PercentileTotal(95, skip), m.logic, m.world, m.ui, m.present);
  return buf;
}

}  // namespace app
