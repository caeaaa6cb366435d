#pragma once
// Grants rewards: lion cards, coins, gems, experience. Kept alive across
// scene loads; the current scene's chest panel registers itself here.
#include "core/Component.h"
#include "core/Object.h"
#include "rewards/RewardData.h"
#include "shop/CardTypes.h"

namespace game {

class ChestReward;
class PlayerDataScript;

class RewardsManager : public rt::Behaviour {
 public:
  static RewardsManager* Instance;
  const PlayerDataScript* Players = nullptr;
  rt::Ref<ChestReward> OpenChestPanel;

  void GiveReward(const RewardData& RD);
  // A shop offer (its shopCardType, RewarType and the Amount of its first
  // item): currency or lion cards; a chest gives nothing here (it is opened
  // on the chest panel).
  void GiveReward(ShopCardType shopCardType, CustomRewardType RewarType, int amount);

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void GiveCards(int lion, int amount);
  bool duplicate_ = false;
};

}  // namespace game
