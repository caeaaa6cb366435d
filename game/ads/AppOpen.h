#pragma once
// The display network's app-open ad: loaded when the game starts, shown a
// moment later and each time the application comes back to the foreground,
// and reloaded after every show.
#include <memory>
#include <string>

#include "ads/AppState.h"
#include "core/Component.h"
#include "loop/Routine.h"
#include "services/DisplayAdNetwork.h"

namespace game {

class AppOpen : public rt::Behaviour {
 public:
  std::shared_ptr<rt::FullScreenAd> appOpenAd;
  std::string _adUnitId;

  void LoadAppOpenAd();
  void ShowAppOpenAd();
  // Waits 0.2 s, then shows.
  rt::Routine ShowAfterDelay();
  void OnAppStateChanged(ads::AppState state);

  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void Hook(rt::FullScreenAd& ad);
  int stateListener_ = 0;
  int loadRequest_ = 0;
};

}  // namespace game
