/*
 * Owns the day's offers and answers for their free takes. On creation it compares the saved date
 * with today, clears the daily entries if the day has changed, and draws the offers. Screens read
 * them through GetPage, and saved state is tied to them by slot id. A free take is stamped twice,
 * per slot for the shop screen and per kind of offer for the menu button, so both stamps must be
 * written together through StampFreeTake.
 */
#include "shop/ShopManager.h"

#include "ads/RewardHooks.h"
#include "core/SceneObject.h"
#include "device/Clock.h"
#include "log/Log.h"
#include "prefs/Prefs.h"
#include "random/Rng.h"
#include "rewards/ChestReward.h"
#include "rewards/RewardsManager.h"
#include "shop/CardData.h"
#include "shop/ShopCardDisplay.h"
#include "shop/ShopContent.h"
#include "shop/ShopDisplay.h"
#include "shop/ShopKeys.h"

namespace game {

ShopManager* ShopManager::Instance = nullptr;

namespace {

constexpr std::uint64_t kOfferStream = 0x5709;

}  // namespace

void ShopManager::OnCreate() {
  Instance = this;
  // Videos watched for rewards 3, 4 and 5 pay for the first slot of pages 0, 1
  // and 2 (slot ids 0, 4 and 8).
  RewardHooks::SetShopCardReward([](int position) { GrantFirstSlotByVideo(position / kShopSlotsPerPage); });
  if (!HasRefreshed())
    ShopRefresh();
  else
    DrawOffers();
}

void ShopManager::OnDestroy() {
  // A manager that has already been replaced must not clear its successor's instance or video
  // hook.
  if (Instance != this) return;
  Instance = nullptr;
  RewardHooks::SetShopCardReward(nullptr);
}

// Returning false also saves today's date, so a second call on the same day returns true. The
// caller must therefore do the refresh when it gets false.
bool ShopManager::HasRefreshed() {
  const rt::DateTime today = rt::Clock::Today();
  if (rt::Prefs::HasKey(kShopRefreshDate)) {
    // A stamp that cannot be read counts as another day.
    const auto last = rt::ParseDateTime(rt::Prefs::GetString(kShopRefreshDate, ""));
    if (last && rt::SameDay(*last, today)) return true;
  }
  rt::Prefs::SetString(kShopRefreshDate, rt::FormatDayStamp(today));
  return false;
}

// The time stamps are left alone, so a cooldown that runs across midnight continues.
void ShopManager::ShopRefresh() {
  for (int id = 0; id < kShopSlotCount; ++id) {
    rt::Prefs::DeleteKey(ShopCardClaimedKey(id));
    rt::Prefs::DeleteKey(ShopCardBoughtKey(id));
  }
  DrawOffers();
}

// Fills the lion and gem pages; chest offers stay as authored. Offers are overwritten in place,
// and the pages are replaced just when their number is wrong.
void ShopManager::DrawOffers() {
  // Pages the builder did not set come from content.
  if (shopPages.size() != kShopPageCount) shopPages = ShopContent::Get().shopPages;
  CC = &CardsCollection::Get();
  // Seeded by the day, so creating the scene again on the same day repeats the same offers. The
  // order of the draws is part of that result: an extra draw among the lions would also change the
  // gem tier.
  rt::Rng rng(rt::DaySeed(rt::Clock::Today()), kOfferStream);

  // Lion cards: a different lion in every slot; the first slot's tier is
  // drawn, the others take the first, second and third tier.
  std::vector<CardShop>& lions = shopPages[static_cast<int>(ShopPanelType::CARDS)].Cards;
  cardData = CC->GetLionCards();
  for (size_t p = 0; p < lions.size(); ++p) {
    // Slots that find no lion left keep the offer they had.
    if (cardData.empty()) {
      rt::Log::Warn("the card collection has no lion card left for shop slot " + std::to_string(4 + p));
      break;
    }
    const int pick = rng.Range(0, static_cast<int>(cardData.size()));
    CardData* cd = cardData[static_cast<size_t>(pick)];
    // Slot 0 draws 1 + 0, 1 or 2, giving Common, Rare or Epic and not Random. Slots 1 to 3 take
    // their own number as the tier, so slot 2 is Rare.
    cd->SetDifficulty(p == 0 ? static_cast<DifficultyType>(1 + rng.Range(0, 3)) : static_cast<DifficultyType>(p));
    lions[p].SetData(*cd, CC->AllRounderCard, p == 0 ? CardUnlockType::FreeAndAd : CardUnlockType::Coins);
    // Taking the lion out of the list is what keeps it from appearing in two slots.
    cardData.erase(cardData.begin() + pick);
  }

  // Gems: the one gem card, each slot in its own tier.
  std::vector<CardShop>& gems = shopPages[static_cast<int>(ShopPanelType::GEMS)].Cards;
  cardData = CC->GetCurrencyCards(true);
  if (cardData.empty()) {
    rt::Log::Warn("the card collection has no gem card: the shop's gem offers stay as they are");
    return;
  }
  // One card object serves the whole page, so its tier has to be set right before each SetData
  // call.
  CardData* gem = cardData.front();
  for (size_t p = 0; p < gems.size() && p < static_cast<size_t>(kShopSlotsPerPage); ++p) {
    gem->SetDifficulty(p == 0 ? static_cast<DifficultyType>(1 + rng.Range(0, 3)) : static_cast<DifficultyType>(p));
    gems[p].SetData(*gem, CC->AllRounderCard, p == 0 ? CardUnlockType::FreeAndAd : CardUnlockType::Coins);
  }
}

const ShopPage& ShopManager::GetPage(ShopPanelType SPT) const {
  // Static, so the reference returned for an unknown page stays valid after the call.
  static const ShopPage kEmpty{};
  const int i = static_cast<int>(SPT);
  return i >= 0 && i < static_cast<int>(shopPages.size()) ? shopPages[static_cast<size_t>(i)] : kEmpty;
}

// Turns a slot id back into page and position: id 6 is page 1, position 2. Gives null where the
// page has no offer at that position.
CardShop* ShopManager::Slot(int id) {
  if (!IsShopSlotId(id)) return nullptr;
  const size_t page = static_cast<size_t>(id / kShopSlotsPerPage);
  const size_t pos = static_cast<size_t>(id % kShopSlotsPerPage);
  if (page >= shopPages.size() || pos >= shopPages[page].Cards.size()) return nullptr;
  return &shopPages[page].Cards[pos];
}

bool ShopManager::checkAvailability(int pageNum, int CardNum) {
  // The position is checked before the id is built, as page 0, position 4 would otherwise become
  // slot 4 on page 1.
  CardShop* cs = CardNum >= 0 && CardNum < kShopSlotsPerPage ? Slot(ShopSlotId(pageNum, CardNum)) : nullptr;
  if (!cs) {
    rt::Log::Warn("no shop offer on page " + std::to_string(pageNum) + " at " + std::to_string(CardNum));
    return false;
  }
  const rt::DateTime now = rt::Clock::Now();
  // Reads the stamp shared by the offer's kind, not the one of the slot, so it works without the
  // shop screen. A missing or empty stamp means the take is free.
  const auto stamp = ReadShopStamp(ShopKindKey(cs->shopCardType), now, cs->getTimeFigure());
  if (!stamp) return true;
  const double hours = static_cast<double>(rt::SecondsBetween(*stamp, now)) / 3600.0;
  rt::Log::Warn("TimeSpan : " + ShopNumberText(hours));
  return cs->isAvailable(hours);
}

bool ShopManager::FreeChestAvaible() { return checkAvailability(0, 0); }
bool ShopManager::FreeCardAvaible() { return checkAvailability(1, 0); }

// Uses the panel set on this manager and falls back to the one of the rewards manager.
void ShopManager::ChestOpen(const CardShop& CS) {
  ChestReward* panel = chestReward.get();
  if (!panel && RewardsManager::Instance) panel = RewardsManager::Instance->OpenChestPanel.get();
  if (!panel) {
    rt::Log::Error("no chest panel: the shop's chest \"" + CS.CardPrefab + "\" cannot be opened");
    return;
  }
  // The panel is drawn over the shop screen.
  panel->transform().SetAsLastSibling();
  panel->init(CS.CardPrefab, false);
}

// An empty stamp ends the cooldown and a time starts it. An id in range but without an offer gets
// just its slot entry, since there is no kind to look up.
void ShopManager::StampFreeTake(int id, const std::string& stamp) {
  if (!IsShopSlotId(id)) return;
  rt::Prefs::SetString(ShopCardTimeKey(id), stamp);
  // The menu's shop button reads the free take of the offer's kind.
  if (const CardShop* cs = Slot(id)) rt::Prefs::SetString(ShopKindKey(cs->shopCardType), stamp);
}

// Static because the hook's callback captures no manager; the current one is looked up when the
// reward arrives.
void ShopManager::GrantFirstSlotByVideo(int page) {
  if (page < 0 || page >= kShopPageCount) {
    rt::Log::Warn("no shop page " + std::to_string(page) + " for a video reward");
    return;
  }
  const int id = ShopSlotId(page, 0);
  ShopManager* sm = Instance;
  if (!sm) {
    // No shop in this scene; the slot is still free to take next time.
    rt::Prefs::SetString(ShopCardTimeKey(id), "");
    return;
  }
  // A live display has to handle the reward itself so that its buttons and video flag change too.
  // Without one, clearing the stamps is enough for the next time the slot is shown.
  ShopCardDisplay* display = sm->My_ShopDisplay ? sm->My_ShopDisplay->DisplayFor(id) : nullptr;
  if (display)
    display->RewardSuccessful();
  else
    sm->StampFreeTake(id, "");
}

// Reports the offers as they stand after the draw, with the ids that the saved entries use.
void ShopManager::Describe(rt::Json& out) const {
  out["isInstance"] = Instance == this;
  out["ShopRefreshDate"] = rt::Prefs::GetString(kShopRefreshDate, "");
  rt::Json pages = rt::Json::array();
  for (size_t p = 0; p < shopPages.size(); ++p) {
    rt::Json page;
    page["Pagetype"] = ShopPanelTypeName(shopPages[p].Pagetype);
    rt::Json cards = rt::Json::array();
    for (size_t i = 0; i < shopPages[p].Cards.size(); ++i) {
      const CardShop& cs = shopPages[p].Cards[i];
      rt::Json c;
      c["id"] = ShopSlotId(static_cast<int>(p), static_cast<int>(i));
      c["shopCardType"] = ShopCardTypeName(cs.shopCardType);
      c["cardUnlockType"] = CardUnlockTypeName(cs.cardUnlockType);
      c["RewarType"] = CustomRewardTypeName(cs.RewarType);
      c["difficultyType"] = DifficultyTypeName(cs.Item().difficultyType);
      c["Amount"] = cs.Item().Amount.Amount;
      c["Price"] = cs.Item().Amount.Price;
      c["CardPrefab"] = cs.CardPrefab;
      c["TimeFigure"] = cs.TimeFigure;
      c["unlockedTimeType"] = UnlockTimeTypeName(cs.unlockedTimeType);
      c["UnlockOnceADay"] = cs.UnlockOnceADay;
      cards.push_back(std::move(c));
    }
    page["Cards"] = std::move(cards);
    pages.push_back(std::move(page));
  }
  out["shopPages"] = std::move(pages);
}

}  // namespace game
