/*
 * Loads the card collection from content, checks it, and hands out pointers to its cards. Parse
 * enforces the layout that the rest relies on: three items per card in tier order, one card per
 * lion, and the gem card at entry 1 of the currency list. A user takes cards from a getter, sets a
 * tier with SetDifficulty and reads the result with GetItem. The getters return pointers into the
 * collection's own vectors, so a tier set through one list shows in all the others.
 */
#include "shop/CardData.h"

#include <iterator>

#include "content/ContentReader.h"
#include "profile/ContentCache.h"
#include "random/Random.h"

namespace game {

// The table comes from the same macro that the parser matches names against, so its order has to
// follow the enum's values. A value outside the table gives "?" instead of reading past its end.
const char* DifficultyTypeName(DifficultyType t) {
  static constexpr const char* kNames[] = GAME_DIFFICULTY_NAMES;
  const int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

const char* ShopCardTypeName(ShopCardType t) {
  static constexpr const char* kNames[] = GAME_SHOP_CARD_TYPE_NAMES;
  const int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

// The named tiers count from 1 and items from 0, hence the minus one: Common is 1 and selects item
// 0, Epic is 3 and selects item 2.
void CardData::SetDifficulty(DifficultyType DT) {
  if (DT == DifficultyType::Random)
    CurrentDiff = rt::Random::Range(0, 3);
  else
    CurrentDiff = static_cast<int>(DT) - 1;
}

const item& CardData::GetItem() const {
  static const item kNone{};
  if (Item.empty()) return kNone;
  const int last = static_cast<int>(Item.size()) - 1;
  // Clamped to the items present: with three items, a CurrentDiff of 5 gives item 2 and -1 gives
  // item 0.
  return Item[CurrentDiff < 0 ? 0 : (CurrentDiff > last ? last : CurrentDiff)];
}

namespace {

// Stores addresses of the vector's elements, so adding or removing cards in that vector afterwards
// can leave the pointers dangling.
void Append(std::vector<CardData*>& out, std::vector<CardData>& from) {
  for (auto& c : from) out.push_back(&c);
}

CardData ParseCard(const rt::ContentReader& r) {
  r.OnlyFields({"Name", "cardType", "customRewardType", "Item"});
  CardData c;
  c.Name = r.Name("Name");
  c.cardType = static_cast<ShopCardType>(r.Enum("cardType", GAME_SHOP_CARD_TYPE_NAMES));
  c.customRewardType = static_cast<CustomRewardType>(r.Enum("customRewardType", GAME_CUSTOM_REWARD_NAMES));
  if (c.customRewardType == CustomRewardType::NONE) r.Fail("customRewardType", "NONE grants nothing");
  auto items = r.Array("Item", 3, 3);
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    it.OnlyFields({"difficultyType", "ItemIcon", "Amount"});
    item x;
    x.difficultyType = static_cast<DifficultyType>(it.Enum("difficultyType", GAME_DIFFICULTY_NAMES));
    // SetDifficulty turns a tier into a position without looking at difficultyType, so the items
    // must be listed in tier order: item 0 has value 1, item 2 has value 3.
    if (static_cast<size_t>(x.difficultyType) != i + 1)
      it.Fail("difficultyType", std::string("item ") + std::to_string(i) + " must be " +
                                    DifficultyTypeName(static_cast<DifficultyType>(i + 1)));
    x.ItemIcon = it.Name("ItemIcon");
    auto buy = it.Child("Amount");
    buy.OnlyFields({"Amount", "Price"});
    x.Amount.Amount = buy.Int("Amount", 1);
    x.Amount.Price = buy.Int("Price", 0);
    c.Item.push_back(std::move(x));
  }
  return c;
}

}  // namespace

// Draws nothing itself: it returns every card in a fixed order, and any random pick is up to the
// caller.
std::vector<CardData*> CardsCollection::GetRandom() {
  std::vector<CardData*> out;
  out.reserve(Lions.size() + Abilities.size() + Currency.size());
  Append(out, Lions);
  Append(out, Abilities);
  Append(out, Currency);
  return out;
}

std::vector<CardData*> CardsCollection::GetLionCards() {
  std::vector<CardData*> out;
  Append(out, Lions);
  return out;
}

std::vector<CardData*> CardsCollection::GetAbilityCards() {
  std::vector<CardData*> out;
  Append(out, Abilities);
  return out;
}

std::vector<CardData*> CardsCollection::GetCurrencyCards(bool forGem) {
  std::vector<CardData*> out;
  // Parse guarantees that entry 1 exists and gives gems; the size test covers a collection that
  // was filled some other way.
  if (forGem && Currency.size() > 1) out.push_back(&Currency[1]);
  return out;
}

CardsCollection& CardsCollection::Get() { return CachedAsset<CardsCollection>("CardsCollection", &CardsCollection::Parse); }

CardsCollection CardsCollection::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"Lions", "Abilities", "Currency", "AllRounderCard"});
  CardsCollection cc;
  // Exactly as many entries as there are lion kinds, and no kind twice, together mean that each
  // lion has its card.
  auto lions = root.Array("Lions", kLionRewardKinds, kLionRewardKinds);
  bool seen[kLionRewardKinds] = {};
  for (auto& r : lions) {
    CardData c = ParseCard(r);
    if (c.cardType != ShopCardType::Cards) r.Fail("cardType", "a lion card must be of type Cards");
    if (!IsLionReward(c.customRewardType)) r.Fail("customRewardType", "a lion card must name a lion");
    // The value indexes seen, so the IsLionReward check has to come before this.
    const int lion = static_cast<int>(c.customRewardType);
    if (seen[lion]) r.Fail("customRewardType", std::string(CustomRewardTypeName(c.customRewardType)) + " has two cards");
    seen[lion] = true;
    cc.Lions.push_back(std::move(c));
  }
  for (auto& r : root.Array("Abilities")) {
    CardData c = ParseCard(r);
    if (c.cardType == ShopCardType::Cards) r.Fail("cardType", "only lion cards are of type Cards");
    if (IsLionReward(c.customRewardType)) r.Fail("customRewardType", "an ability card gives coins, gems or experience");
    cc.Abilities.push_back(std::move(c));
  }
  auto currency = root.Array("Currency", 2);
  for (auto& r : currency) {
    CardData c = ParseCard(r);
    if (c.cardType != ShopCardType::CurrencyExchange) r.Fail("cardType", "a currency card is of type CurrencyExchange");
    if (c.customRewardType != CustomRewardType::COINS && c.customRewardType != CustomRewardType::GEMS)
      r.Fail("customRewardType", "a currency card gives COINS or GEMS");
    cc.Currency.push_back(std::move(c));
  }
  // Entry 1 exists because the array was read with a minimum of two. The readers are kept in a
  // named variable so that this failure can point at the entry itself.
  if (cc.Currency[1].customRewardType != CustomRewardType::GEMS)
    currency[1].Fail("customRewardType", "entry 1 is the shop's gem card and must give GEMS");
  cc.AllRounderCard = root.Name("AllRounderCard");
  return cc;
}

}  // namespace game
