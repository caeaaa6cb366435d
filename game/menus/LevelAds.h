#pragma once
// What leaving a level asks of the ad service. The ad subsystem installs its
// calls here; until it does (or when it is missing) each call does nothing
// and the level is left all the same.
#include <functional>

namespace game::LevelAds {

struct Calls {
  std::function<void()> closeBanner;
  std::function<void()> showInter;    // restart and next level
  std::function<void()> showVideoAd;  // home
};

void Install(Calls calls);
void Clear();
bool Installed();

void CloseBanner();
void ShowInter();
void ShowVideoAd();

}  // namespace game::LevelAds
