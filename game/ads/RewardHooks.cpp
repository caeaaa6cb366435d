/*
 * Keeps up to three callbacks from screens that can receive a reward, and lets callers run them
 * without knowing the screens. A setter replaces the previous callback, and an empty function
 * unsets it, after which the matching call returns false.
 */
#include "ads/RewardHooks.h"

namespace game::RewardHooks {
namespace {

struct Receivers {
  std::function<void()> lionUnlockStep;
  std::function<void(int)> shopCardReward;
  std::function<void()> menuFreeVideo;
};

Receivers& R() {
  static Receivers r;
  return r;
}

}  // namespace

void SetLionUnlockStep(std::function<void()> fn) { R().lionUnlockStep = std::move(fn); }
void SetShopCardReward(std::function<void(int)> fn) { R().shopCardReward = std::move(fn); }
void SetMenuFreeVideoReward(std::function<void()> fn) { R().menuFreeVideo = std::move(fn); }

bool LionUnlockStep() {
  auto fn = R().lionUnlockStep;  // a receiver may clear itself
  if (!fn) return false;
  fn();
  return true;
}

bool ShopCardReward(int position) {
  // Copied so that the callback survives being replaced or cleared while it runs.
  auto fn = R().shopCardReward;
  if (!fn) return false;
  fn(position);
  return true;
}

bool MenuFreeVideoReward() {
  auto fn = R().menuFreeVideo;
  if (!fn) return false;
  fn();
  return true;
}

void Clear() { R() = {}; }

}  // namespace game::RewardHooks
