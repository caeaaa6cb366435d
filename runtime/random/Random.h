#pragma once
// The process-wide random stream (seeded by the app or the runner). Code that
// needs its own reproducible sequence keeps an rt::Rng instead.
#include <cstdint>

#include "random/Rng.h"

namespace rt {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static float Value();
  static float Range(float min, float max);
  static int Range(int min, int maxExclusive);
  static Rng& Global();
};

}  // namespace rt
