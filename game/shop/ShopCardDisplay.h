#pragma once
// One offer slot of the shop screen: the offer's card or chest and the one
// button its state calls for (buy, collect, watch a video, or the cooldown
// timer). The state comes from the profile each time the slot is shown.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "shop/CardTypes.h"
#include "shop/ShopButtons.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class CardShop;

class ShopCardDisplay : public rt::Behaviour {
 public:
  DifficultyType DT = DifficultyType::Common;  // declared; not read
  int id = -1;
  rt::Ref<rt::Text> Desc;
  rt::Ref<rt::Text> Name;
  rt::Ref<rt::Text> WaitTimeDisplay;
  rt::Ref<rt::SceneObject> OpenBtn;
  rt::Ref<rt::SceneObject> ClaimBtn;
  rt::Ref<rt::SceneObject> WatchBtn;
  rt::Ref<rt::SceneObject> Timer;
  BuyBtn Buy;
  const CardShop* CS = nullptr;
  bool isChestcard = false;
  bool claimed = false;
  bool bought = false;

  void SetUI(const CardShop& cs, int ID, bool isChestCard);
  rt::Routine SetUI2();
  // Bound to the slot's buttons.
  void BuyNow();
  void Claim();
  void Open();
  void WatchAd();
  // The video's reward was earned: the offer can be collected at once.
  void RewardSuccessful();
  bool isAvailable();
  rt::Routine UpdateTimer();

  void OnCreate() override;
  void OnEnable() override;
  void Describe(rt::Json& out) const override;

 private:
  // Whether the offer may be collected now (paid, free and ready, or
  // unlocked by a video).
  bool Collectable();
  void Collect();
  void ShowCollect();
  void HideStateButtons();
  void StartTimer();
  rt::RoutineId timer_ = 0;
  bool videoUnlocked_ = false;
};

}  // namespace game
