#pragma once
#include <cstdint>

namespace rt {

// How the simulated ad networks behave.
struct SimAdSettings {
  double fillRate = 1.0;   // chance that a load finds an ad, 0..1
  double loadDelay = 0.5;  // real seconds from a request to its result
  bool reachable = true;   // the network answers (also needs Device::IsReachable)
  std::uint32_t seed = 1;  // fill draws
};

}  // namespace rt
