/*
 * Reads the shop's authored pages and refuses content the shop code could not run. Parse checks
 * what the file alone can show: page order, offer counts, and whether the kind, currency and
 * reward of an offer fit its page. ValidateShopContent parses first and then compares the result
 * with the registered templates, the chests and the card collection. At run time Get supplies the
 * cached result, filled up to the full number of pages.
 */
#include "shop/ShopContent.h"

#include <string>

#include "content/ContentReader.h"
#include "core/World.h"
#include "profile/ContentCache.h"
#include "rewards/RewardData.h"
#include "shop/CardData.h"

namespace game {

namespace {

// ShopCardDisplay::BuyNow picks the currency from whether the slot is a chest, so an unlock type
// that disagrees would show one currency and charge the other.
void CheckOffer(const rt::ContentReader& c, ShopPanelType page, const CardShop& cs) {
  if (page == ShopPanelType::CHESTS) {
    if (cs.shopCardType != ShopCardType::Chest) c.Fail("shopCardType", "the chest page sells chests only");
    // A chest is paid in gems, so its buy button must ask for gems.
    if (cs.cardUnlockType == CardUnlockType::Coins) c.Fail("cardUnlockType", "a chest is sold for gems, not coins");
  } else {
    if (cs.shopCardType == ShopCardType::Chest) c.Fail("shopCardType", "only the chest page sells chests");
    if (cs.cardUnlockType == CardUnlockType::Gems)
      c.Fail("cardUnlockType", "cards and currency are sold for coins, not gems");
  }
  if (cs.shopCardType == ShopCardType::Cards && !IsLionReward(cs.RewarType))
    c.Fail("RewarType", "a lion-card offer names a lion");
  if (cs.shopCardType == ShopCardType::CurrencyExchange && cs.RewarType != CustomRewardType::GEMS &&
      cs.RewarType != CustomRewardType::COINS)
    c.Fail("RewarType", "a currency offer gives GEMS or COINS");
}

}  // namespace

ShopContent ShopContent::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"shopPages", "ChestCard", "LionCard", "SelectedBtn", "UnselectedBtn"});
  ShopContent sc;
  auto pages = root.Array("shopPages", kShopPageCount, kShopPageCount);
  for (size_t p = 0; p < pages.size(); ++p) {
    const auto& r = pages[p];
    r.OnlyFields({"Pagetype", "Cards"});
    ShopPage page;
    page.Pagetype = static_cast<ShopPanelType>(r.Enum("Pagetype", GAME_SHOP_PANEL_NAMES));
    // Pages are indexed by their type elsewhere, so the position in the file must equal the enum
    // value.
    if (static_cast<size_t>(page.Pagetype) != p)
      r.Fail("Pagetype", std::string("page ") + std::to_string(p) + " must be " +
                             ShopPanelTypeName(static_cast<ShopPanelType>(p)));
    // Slot ids are 4 x page + position, so a page has room for four offers;
    // the daily refresh fills all four gem slots.
    const size_t min = page.Pagetype == ShopPanelType::GEMS ? kShopSlotsPerPage : 1;
    for (const auto& c : r.Array("Cards", min, kShopSlotsPerPage)) {
      page.Cards.push_back(CardShop::Parse(c));
      CheckOffer(c, page.Pagetype, page.Cards.back());
    }
    sc.shopPages.push_back(std::move(page));
  }
  sc.ChestCard = root.Name("ChestCard");
  sc.LionCard = root.Name("LionCard");
  sc.SelectedBtn = root.Name("SelectedBtn");
  sc.UnselectedBtn = root.Name("UnselectedBtn");
  return sc;
}

// When the cached asset has the wrong number of pages it is resized and the types set, so callers
// can index the three pages without a size check.
const ShopContent& ShopContent::Get() {
  ShopContent& sc = CachedAsset<ShopContent>("CardShop", &ShopContent::Parse);
  if (sc.shopPages.size() != kShopPageCount) {
    sc.shopPages.resize(kShopPageCount);
    for (int p = 0; p < kShopPageCount; ++p) sc.shopPages[p].Pagetype = static_cast<ShopPanelType>(p);
  }
  return sc;
}

void ValidateShopContent(rt::ContentReader& root) {
  // Parsing comes first because it ensures three pages, which the fixed indexes below rely on.
  const ShopContent sc = ShopContent::Parse(root);
  for (const char* field : {"ChestCard", "LionCard"})
    if (!rt::HasTemplate(root.String(field))) root.Fail(field, "is no template");
  auto pages = root.Array("shopPages");
  // DrawOffers removes a lion once it is placed, so the page needs at least as many lions as
  // offers.
  const size_t lions = CardsCollection::Get().Lions.size();
  if (sc.shopPages[1].Cards.size() > lions)
    pages[1].Fail("Cards", "offers more lion cards (" + std::to_string(sc.shopPages[1].Cards.size()) +
                               ") than the collection holds (" + std::to_string(lions) + ")");
  for (int p = 0; p < kShopPageCount; ++p) {
    // The raw readers are walked beside the parsed offers so that a failure points at the exact
    // entry.
    auto cards = pages[p].Array("Cards");
    for (size_t i = 0; i < cards.size(); ++i) {
      const std::string& prefab = sc.shopPages[p].Cards[i].CardPrefab;
      if (p == 0) {
        if (!RewardsData::Get().FindChest(prefab)) cards[i].Fail("CardPrefab", "\"" + prefab + "\" is no chest");
      } else if (prefab != CardsCollection::Get().AllRounderCard || !rt::HasTemplate(prefab)) {
        cards[i].Fail("CardPrefab", "must be the card widget \"" + CardsCollection::Get().AllRounderCard + "\"");
      }
    }
  }
}

}  // namespace game
