#pragma once
// Receivers of the rewarded-video grants that live on screens of their own:
// the lion screen's unlock step (reward 2), the shop's first card of each
// page (rewards 3 to 5) and the main menu's free-video reward. Each screen
// sets its receiver when it is created and clears it when it goes.
#include <functional>

namespace game::RewardHooks {

// Reward 2: one video step toward unlocking the lion on the lion screen.
void SetLionUnlockStep(std::function<void()> fn);
// Rewards 3, 4, 5: the shop card display at position 0, 4 or 8 of the
// spawned cards reports its video watched.
void SetShopCardReward(std::function<void(int position)> fn);
// The main menu's free-video sequence (1000 coins a second later).
void SetMenuFreeVideoReward(std::function<void()> fn);

// Each runs the receiver and returns true, or returns false when none is set.
bool LionUnlockStep();
bool ShopCardReward(int position);
bool MenuFreeVideoReward();

void Clear();

}  // namespace game::RewardHooks
