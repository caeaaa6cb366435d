#pragma once
// A small seeded generator (PCG32) with our own range mapping, so a seed gives
// the same sequence on every compiler and platform. No std distributions.
#include <cstdint>

namespace rt {

class Rng {
 public:
  explicit Rng(std::uint32_t seed = 1, std::uint64_t stream = 0) { Seed(seed, stream); }

  // Streams with the same seed but a different stream number are independent.
  void Seed(std::uint32_t seed, std::uint64_t stream = 0);

  std::uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (order of the bounds does not matter).
  float Range(float min, float max);
  // Uniform in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);

  // The whole generator state, so a run can be resumed exactly (replays).
  struct State {
    std::uint64_t state = 0, inc = 1;
  };
  State Save() const { return {state_, inc_}; }
  void Restore(const State& s) {
    state_ = s.state;
    inc_ = s.inc | 1u;
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

}  // namespace rt
