#pragma once
// Cards (content/cards.json, loaded as "CardsCollection"): each card has a
// Common, a Rare and an Epic item; the tier picks the item, and so the
// picture, the amount given and the shop price.
#include <string>
#include <vector>

#include "rewards/CustomRewardType.h"
#include "shop/CardTypes.h"

namespace rt {
class ContentReader;
}

namespace game {

struct BuyData {
  int Amount = 0;  // cards or currency the item gives
  int Price = 0;   // what the shop asks
};

struct item {
  DifficultyType difficultyType = DifficultyType::Common;
  std::string ItemIcon;  // sprite
  BuyData Amount;
};

class CardData {
 public:
  std::string Name;  // content label
  ShopCardType cardType = ShopCardType::Cards;
  CustomRewardType customRewardType = CustomRewardType::COINS;
  std::vector<item> Item;  // 0 Common, 1 Rare, 2 Epic
  // The selected item. Lives in the loaded asset and is shared by every user
  // of the card, so a reward read later uses the tier chosen last.
  int CurrentDiff = 0;

  // Common, Rare, Epic select items 0, 1, 2; Random draws one of them.
  void SetDifficulty(DifficultyType DT);
  const item& GetItem() const;
  void Claim() {}
};

class CardsCollection {
 public:
  std::vector<CardData> Lions;
  std::vector<CardData> Abilities;
  std::vector<CardData> Currency;  // entry 1 is the gem card
  std::string AllRounderCard;      // template of a card widget

  // Lions, then abilities, then currency cards.
  std::vector<CardData*> GetRandom();
  std::vector<CardData*> GetLionCards();
  std::vector<CardData*> GetAbilityCards();
  // Only the gem card when forGem, otherwise nothing.
  std::vector<CardData*> GetCurrencyCards(bool forGem);

  // The shared asset (cached per content root; its tiers change in place).
  static CardsCollection& Get();
  static CardsCollection Parse(const rt::ContentReader& root);
};

}  // namespace game
