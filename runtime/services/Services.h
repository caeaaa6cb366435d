#pragma once
// The process-wide ad networks. Simulated ones are there from the start; the
// app or the runner installs its own (or tunes the simulated ones) at start-up.
#include <memory>

#include "services/DisplayAdNetwork.h"
#include "services/SimAdSettings.h"
#include "services/VideoAdNetwork.h"

namespace rt {

class SimDisplayAdNetwork;
class SimVideoAdNetwork;

class Services {
 public:
  static DisplayAdNetwork& Display();
  static VideoAdNetwork& Video();

  // nullptr installs a fresh simulated network. Ads held from the previous
  // network stop reporting.
  static void SetDisplay(std::unique_ptr<DisplayAdNetwork> network);
  static void SetVideo(std::unique_ptr<VideoAdNetwork> network);

  // The installed networks when they are the simulated ones, else nullptr.
  static SimDisplayAdNetwork* SimDisplay();
  static SimVideoAdNetwork* SimVideo();
  // Fresh simulated networks with these settings.
  static void UseSimulated(const SimAdSettings& settings);

  // Once per frame, real seconds: both networks and the analytics checks.
  static void Update(double realDt);

  // Fresh simulated networks with default settings; analytics reset (tests).
  static void Reset();
};

}  // namespace rt
