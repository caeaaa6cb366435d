#pragma once
// Button records of the offer slots, shared with the lion screen: a buy
// button with its price in coins or gems, and a video button with a count.
#include "core/Object.h"
#include "rewards/CustomRewardType.h"

namespace rt {
class Image;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

struct BuyBtn {
  rt::Ref<rt::SceneObject> Btn;         // the buy button
  rt::Ref<rt::SceneObject> ClaimedBtn;  // shown once the offer is claimed
  rt::Ref<rt::SceneObject> Coins;       // currency icons
  rt::Ref<rt::SceneObject> Gems;
  rt::Ref<rt::Text> CoinsPrice;
  rt::Ref<rt::Text> GemsPrice;

  // Shows (or hides) the button with the price in coins, or in gems for any
  // other type.
  void SetUI(int price, CustomRewardType type, bool activate);
  void Claimed();
  void InActivate();
};

struct AdBtn {
  rt::Ref<rt::SceneObject> Btn;
  rt::Ref<rt::Text> Amount;
  rt::Ref<rt::Image> fill;

  // "amount / totalAmo" and a fill of amount / totalAmo.
  void SetUI(int amount, int totalAmo, bool activate);
};

}  // namespace game
