/*
 * Owns the two ad networks of the process and fills an empty slot with a simulated one on first
 * use. Installing a network destroys the previous one, so a reference from Display or Video must
 * not be kept across SetDisplay, SetVideo, UseSimulated or Reset. Update drives both networks,
 * then analytics.
 */
#include "services/Services.h"

#include "services/Analytics.h"
#include "services/SimDisplayAdNetwork.h"
#include "services/SimVideoAdNetwork.h"

namespace rt {
namespace {

struct ServiceState {
  std::unique_ptr<DisplayAdNetwork> display;
  std::unique_ptr<VideoAdNetwork> video;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

}  // namespace

DisplayAdNetwork& Services::Display() {
  ServiceState& s = State();
  if (!s.display) s.display = std::make_unique<SimDisplayAdNetwork>();
  return *s.display;
}

VideoAdNetwork& Services::Video() {
  ServiceState& s = State();
  if (!s.video) s.video = std::make_unique<SimVideoAdNetwork>();
  return *s.video;
}

void Services::SetDisplay(std::unique_ptr<DisplayAdNetwork> network) { State().display = std::move(network); }
void Services::SetVideo(std::unique_ptr<VideoAdNetwork> network) { State().video = std::move(network); }

// Going through Display fills an empty slot first, so null comes back only when another
// implementation is installed.
SimDisplayAdNetwork* Services::SimDisplay() { return dynamic_cast<SimDisplayAdNetwork*>(&Display()); }
SimVideoAdNetwork* Services::SimVideo() { return dynamic_cast<SimVideoAdNetwork*>(&Video()); }

void Services::UseSimulated(const SimAdSettings& settings) {
  SetDisplay(std::make_unique<SimDisplayAdNetwork>(settings));
  SetVideo(std::make_unique<SimVideoAdNetwork>(settings));
}

void Services::Update(double realDt) {
  Display().Update(realDt);
  Video().Update(realDt);
  Analytics::Update();
}

void Services::Reset() {
  UseSimulated(SimAdSettings{});
  Analytics::Reset();
}

}  // namespace rt
