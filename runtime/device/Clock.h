#pragma once
// The local wall clock. The runner and tests fix it: Now() is then the fixed
// start plus the simulated seconds reported by the elapsed source.
#include <functional>

#include "device/DateTime.h"

namespace rt {

class Clock {
 public:
  static DateTime Now();
  static DateTime Today() { return Now().Date(); }

  static void SetFixed(const DateTime& start);
  // Seconds since the fixed start; an empty function means 0.
  static void SetElapsedSource(std::function<double()> elapsed);
  // Back to the system's local time (also drops the elapsed source).
  static void SetReal();
  static bool IsFixed();
};

// The system's local time, whatever mode the Clock is in.
DateTime SystemLocalTime();

}  // namespace rt
