#include "random/Rng.h"

namespace rt {

void Rng::Seed(std::uint32_t seed, std::uint64_t stream) {
  // The usual PCG initialisation: the increment must be odd.
  state_ = 0;
  inc_ = (stream << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

std::uint32_t Rng::NextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Rng::Value() {
  // Exact in double, then one IEEE rounding to float: identical everywhere.
  return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

float Rng::Range(float min, float max) {
  const double t = static_cast<double>(NextU32()) / 4294967295.0;
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  auto f = static_cast<float>(v);
  // Rounding may step just outside; keep the promise of an inclusive range.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  if (f < lo) f = lo;
  if (f > hi) f = hi;
  return f;
}

int Rng::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint32_t threshold = (0u - span) % span;
  std::uint32_t r = NextU32();
  while (r < threshold) r = NextU32();
  return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

}  // namespace rt
