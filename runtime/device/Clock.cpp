/*
 * Gives the local date and time from one process-wide state that is either real or fixed. In fixed
 * mode each Now() call recomputes the answer as start plus whole elapsed seconds, so nothing has
 * to advance it.
 */
#include "device/Clock.h"

#include <cmath>
#include <ctime>

namespace rt {
namespace {

struct ClockState {
  bool fixed = false;
  DateTime start;
  std::function<double()> elapsed;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

DateTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_sec may be 60 in a leap second, which IsValid() would refuse.
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

DateTime Clock::Now() {
  const ClockState& s = State();
  if (!s.fixed) return SystemLocalTime();
  const double e = s.elapsed ? s.elapsed() : 0.0;
  // NaN, infinite and negative values count as 0 and fractions are dropped, so 12.9 adds 12
  // seconds.
  const double whole = std::isfinite(e) && e > 0.0 ? std::floor(e) : 0.0;
  return s.start.AddSeconds(static_cast<std::int64_t>(whole));
}

void Clock::SetFixed(const DateTime& start) {
  ClockState& s = State();
  s.fixed = true;
  s.start = start;
}

void Clock::SetElapsedSource(std::function<double()> elapsed) { State().elapsed = std::move(elapsed); }

void Clock::SetReal() {
  ClockState& s = State();
  s.fixed = false;
  s.elapsed = nullptr;
}

bool Clock::IsFixed() { return State().fixed; }

}  // namespace rt
