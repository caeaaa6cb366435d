#pragma once
#include <cstdint>

namespace rt {

// How the simulated ad networks behave.
struct SimAdSettings {
  double fillRate = 1.0;   // chance that a load finds an ad, 0..1
  double loadDelay = 0.5;  // real seconds from a request to its result
  bool reachable = true;   // the network answers (also needs Device::IsReachable)
  // Headless runs close a shown ad by themselves, as watched to the end. The
  // desktop client turns this off and closes the ad from its overlay.
  bool autoClose = true;
  double autoCloseSeconds = 0.5;
  double adLength = 5.0;   // the countdown the overlay shows
  std::uint32_t seed = 1;  // fill draws
};

}  // namespace rt
