#pragma once
// One shop offer: what is sold (a chest, cards of one lion, an amount of
// currency), how it is unlocked, what it costs and gives, and the cooldown of
// its free take. The daily refresh rewrites the lion-card and gem offers.
#include <string>
#include <vector>

#include "rewards/CustomRewardType.h"
#include "shop/CardData.h"
#include "shop/CardTypes.h"
#include "shop/ShopTypes.h"

namespace rt {
class ContentReader;
}

namespace game {

class CardShop {
 public:
  ShopCardType shopCardType = ShopCardType::Chest;
  std::string CardPrefab;  // template of the card or chest shown in the slot
  CardUnlockType cardUnlockType = CardUnlockType::FreeAndAd;
  CustomRewardType RewarType = CustomRewardType::COINS;
  std::vector<item> GetAmounts;  // only the first element is used
  UnlockTimeType unlockedTimeType = UnlockTimeType::UnlockAfterHours;
  float TimeFigure = 4.0f;
  bool UnlockOnceADay = false;

  // Ts: hours since the free take.
  bool isAvailable(double Ts) const;
  // The cooldown in seconds.
  float getTimeFigure() const;
  // Fills the offer from a card's current tier (AllRounderCard is not used).
  void SetData(const CardData& CD, const std::string& AllRounderCard, CardUnlockType unLockType);
  void SetBuydata(const item& It);

  // The first item, or an empty one when the offer has none.
  const item& Item() const;

  static CardShop Parse(const rt::ContentReader& r);
};

struct ShopPage {
  ShopPanelType Pagetype = ShopPanelType::CHESTS;
  std::vector<CardShop> Cards;  // the page's slots in order
};

}  // namespace game
