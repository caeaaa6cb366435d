/*
 * Forwards to one generator shared by all callers, built on first use with seed 1 until Seed
 * replaces it.
 */
#include "random/Random.h"

namespace rt {

Rng& Random::Global() {
  static Rng rng(1);
  return rng;
}

void Random::Seed(std::uint32_t seed) { Global().Seed(seed); }
float Random::Value() { return Global().Value(); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Global().Range(min, maxExclusive); }

}  // namespace rt
