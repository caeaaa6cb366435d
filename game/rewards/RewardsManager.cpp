/*
 * Pays out a reward according to its kind: experience through XpManager, currency through the
 * currency manager, cards to a roster lion. One GiveReward overload is steered by the reward's
 * kind, the other by the shop card's type, and both end in the same helpers for currency and
 * cards. Experience and cards also advance three achievements each. Currency or cards whose
 * receiver is not found are logged and dropped, not kept for later.
 */
#include "rewards/RewardsManager.h"

#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "profile/CurrencyManager.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/ChestReward.h"

namespace game {

RewardsManager* RewardsManager::Instance = nullptr;

void RewardsManager::OnCreate() {
  if (Instance && Instance != this) {
    duplicate_ = true;
    rt::Destroy(&gameObject());
    return;
  }
  Instance = this;
  rt::DontDestroyOnLoad(&gameObject());
  // Filled in only when nothing was assigned beforehand; a duplicate has returned by now and does
  // not reach this.
  if (!Players) Players = &PlayerDataScript::Get();
}

void RewardsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

namespace {

void Progress(int a, int b, int c, int amount) {
  // Without an achievement manager the progress is skipped silently, while the reward itself is
  // still paid.
  if (auto* am = AchievementManager::Instance) {
    am->AchProgress(a, amount);
    am->AchProgress(b, amount);
    am->AchProgress(c, amount);
  }
}

void AddCurrency(bool gems, int amount) {
  auto* cm = CurrencyManager::instance;
  if (!cm) {
    rt::Log::Warn("no currency manager: reward of " + std::to_string(amount) + (gems ? " gems" : " coins") + " lost");
    return;
  }
  cm->AddCurrency(gems ? cm->_gemsPref : cm->_coinsPref, amount);
}

}  // namespace

void RewardsManager::GiveCards(int lion, int amount) {
  const PlayerData* pd = Players ? Players->getPlayerData(lion) : nullptr;
  if (!pd) {
    rt::Log::Warn("no roster lion " + std::to_string(lion) + ": cards not given");
    return;
  }
  // Cards come before the progress, and an unknown lion has already returned, so achievements
  // count only cards that were handed over.
  pd->AddCards(amount);
  Progress(2, 13, 22, amount);
}

void RewardsManager::GiveReward(const RewardData& RD) {
  rt::Log::Warn(std::string("RD.rewardType : ") + CustomRewardTypeName(RD.rewardType));
  switch (RD.rewardType) {
    case CustomRewardType::XP:
      XpManager::AddXp(RD.Reward);
      Progress(3, 12, 23, RD.Reward);
      return;
    case CustomRewardType::GEMS:
      AddCurrency(true, RD.Reward);
      return;
    case CustomRewardType::COINS:
      AddCurrency(false, RD.Reward);
      return;
    default:
      break;
  }
  // Only the ten lion kinds name a roster entry; NONE (and anything past
  // it) grants nothing.
  if (!IsLionReward(RD.rewardType)) {
    rt::Log::Warn("reward of kind " + std::string(CustomRewardTypeName(RD.rewardType)) + " grants nothing");
    return;
  }
  // The kind's value is used unchanged as the roster index, so reordering the lion kinds would
  // send cards to other lions.
  const int lion = static_cast<int>(RD.rewardType);
  rt::Log::Warn("Player : " + std::to_string(lion));
  GiveCards(lion, RD.Reward);
}

void RewardsManager::GiveReward(ShopCardType shopCardType, CustomRewardType RewarType, int amount) {
  switch (shopCardType) {
    case ShopCardType::CurrencyExchange:
      // Only GEMS pays gems here; whatever other kind the offer carries is paid as coins.
      AddCurrency(RewarType == CustomRewardType::GEMS, amount);
      return;
    case ShopCardType::Cards:
      // Checked before the cast below, because GiveCards takes a bare roster index and cannot tell
      // a lion from another kind.
      if (!IsLionReward(RewarType)) {
        rt::Log::Warn("a card offer of kind " + std::string(CustomRewardTypeName(RewarType)) + " grants nothing");
        return;
      }
      GiveCards(static_cast<int>(RewarType), amount);
      return;
    case ShopCardType::Chest:
      // Nothing is granted here for a chest card, and no warning is logged.
      return;
  }
}

void RewardsManager::Describe(rt::Json& out) const {
  out["isInstance"] = Instance == this;
  out["hasChestPanel"] = static_cast<bool>(OpenChestPanel);
}

}  // namespace game
