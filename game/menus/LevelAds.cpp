/*
 * Holds a single set of ad callbacks, made on first use, and tests each one before calling it, so
 * a partly filled set also works.
 */
#include "menus/LevelAds.h"

namespace game::LevelAds {
namespace {
Calls& Current() {
  static Calls calls;
  return calls;
}
}  // namespace

void Install(Calls calls) { Current() = std::move(calls); }
void Clear() { Current() = {}; }
// One callback is enough to count.
bool Installed() { return Current().closeBanner || Current().showInter || Current().showVideoAd; }

void CloseBanner() {
  if (Current().closeBanner) Current().closeBanner();
}
void ShowInter() {
  if (Current().showInter) Current().showInter();
}
void ShowVideoAd() {
  if (Current().showVideoAd) Current().showVideoAd();
}

}  // namespace game::LevelAds
