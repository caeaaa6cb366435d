/*
 * Holds one shop offer: reads it from content, refills it from a card, and works out the cooldown
 * of its free take. Parse sets every field; SetData later replaces the item, unlock type, card
 * type and reward, and leaves the prefab and cooldown alone. Both cooldown methods scale
 * TimeFigure through Factor, so they agree on its length.
 */
#include "shop/CardShop.h"

#include "content/ContentReader.h"
#include "hud/NumberText.h"
#include "log/Log.h"

namespace game {

namespace {
// Hours per unit of the cooldown: a day for days, and for "none" too.
float Factor(UnlockTimeType t) { return t == UnlockTimeType::UnlockAfterHours ? 1.0f : 24.0f; }
}  // namespace

bool CardShop::isAvailable(double Ts) const {
  const float unit = static_cast<float>(static_cast<int>(unlockedTimeType));
  rt::Log::Warn("TimeFigure : " + FloatText(TimeFigure * unit * 24.0f));
  // Reaching the cooldown exactly is enough. A TimeFigure of 4 opens at 4 hours when counted in
  // hours, and at 96 when counted in days.
  return Ts >= static_cast<double>(TimeFigure * Factor(unlockedTimeType));
}

// 4 in hours gives 14400 seconds.
float CardShop::getTimeFigure() const { return TimeFigure * Factor(unlockedTimeType) * 3600.0f; }

void CardShop::SetData(const CardData& CD, const std::string& AllRounderCard, CardUnlockType unLockType) {
  (void)AllRounderCard;
  // Copies the item of the tier selected now, so the tier must be set before this call; a later
  // change to the shared card does not reach the offer.
  SetBuydata(CD.GetItem());
  cardUnlockType = unLockType;
  shopCardType = CD.cardType;
  RewarType = CD.customRewardType;
}

void CardShop::SetBuydata(const item& It) { GetAmounts.assign(1, It); }

// The reference points into GetAmounts, so do not hold it across a SetBuydata call.
const item& CardShop::Item() const {
  static const item kNone{};
  return GetAmounts.empty() ? kNone : GetAmounts.front();
}

CardShop CardShop::Parse(const rt::ContentReader& r) {
  r.OnlyFields({"shopCardType", "CardPrefab", "cardUnlockType", "RewarType", "GetAmounts", "unlockedTimeType",
                "TimeFigure", "UnlockOnceADay"});
  CardShop cs;
  cs.shopCardType = static_cast<ShopCardType>(r.Enum("shopCardType", GAME_SHOP_CARD_TYPE_NAMES));
  cs.CardPrefab = r.Name("CardPrefab");
  cs.cardUnlockType = static_cast<CardUnlockType>(r.Enum("cardUnlockType", GAME_CARD_UNLOCK_NAMES));
  cs.RewarType = static_cast<CustomRewardType>(r.Enum("RewarType", GAME_CUSTOM_REWARD_NAMES));
  for (const auto& it : r.Array("GetAmounts", 1, 1)) {
    it.OnlyFields({"difficultyType", "ItemIcon", "Amount"});
    item x;
    x.difficultyType = static_cast<DifficultyType>(it.Enum("difficultyType", GAME_DIFFICULTY_NAMES));
    // Unlike a card's item, an offer may leave out its icon.
    x.ItemIcon = it.OptString("ItemIcon", "");
    auto buy = it.Child("Amount");
    buy.OnlyFields({"Amount", "Price"});
    x.Amount.Amount = buy.Int("Amount", 1);
    x.Amount.Price = buy.Int("Price", 0);
    cs.GetAmounts.push_back(std::move(x));
  }
  cs.unlockedTimeType =
      static_cast<UnlockTimeType>(r.OptEnum("unlockedTimeType", 0, GAME_UNLOCK_TIME_NAMES));
  // A cooldown of zero would make the free take endless.
  cs.TimeFigure = r.OptFloat("TimeFigure", 4.0f, 0.01f, 1000.0f);
  cs.UnlockOnceADay = r.OptBool("UnlockOnceADay", false);
  return cs;
}

}  // namespace game
