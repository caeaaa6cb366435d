// The shop's offers: the daily refresh, the drawn lion-card and gem offers,
// cooldowns and the free-offer test, and the shop's content check.
#include <set>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "content/Content.h"
#include "shop/CardData.h"
#include "shop/CardShop.h"
#include "shop/ShopContent.h"

namespace {

using game::CardUnlockType;
using game::ShopCardType;

// What a slot sells, to compare draws.
std::string Offer(const game::CardShop& cs) {
  // Joins reward type, tier, amount, price and unlock kind. Two slots compare equal when these
  // five agree, even if something else differs, such as the cooldown.
  return std::string(game::CustomRewardTypeName(cs.RewarType)) + "/" +
         game::DifficultyTypeName(cs.Item().difficultyType) + "/" + std::to_string(cs.Item().Amount.Amount) + "/" +
         std::to_string(cs.Item().Amount.Price) + "/" + game::CardUnlockTypeName(cs.cardUnlockType);
}
// Flattens the pages in page and slot order, so comparing two results also compares the position
// of each offer.
std::vector<std::string> Offers(const game::ShopManager& sm) {
  std::vector<std::string> out;
  for (const auto& page : sm.shopPages)
    for (const auto& cs : page.Cards) out.push_back(Offer(cs));
  return out;
}

class ShopOffers : public ShopTest {};

TEST_F(ShopOffers, TheFirstStartOfADayStoresTheDateClearsTheDaysMarksAndDrawsOffers) {
  // Marks ids 0 to 12, one more than the shop has slots, so the checks below can tell a refresh
  // that clears exactly the shop's ids from one that clears too many.
  for (int id = 0; id <= 12; ++id) {
    rt::Prefs::SetInt(game::ShopCardBoughtKey(id), 1);
    rt::Prefs::SetInt(game::ShopCardClaimedKey(id), 1);
  }
  rt::Prefs::SetString("ShopCardTime3", "2026/03/05 08:00:00");
  rt::Prefs::SetString("ShopRefreshDate", "2026/03/04");
  StartShop();

  EXPECT_EQ(rt::Prefs::GetString("ShopRefreshDate", ""), "2026/03/05");
  for (int id = 0; id < 12; ++id) {
    EXPECT_FALSE(rt::Prefs::HasKey("ShopCardBought" + std::to_string(id))) << id;
    EXPECT_FALSE(rt::Prefs::HasKey("ShopCardClaimed" + std::to_string(id))) << id;
  }
  // Only the shop's twelve slots are the refresh's; free cooldowns run on.
  EXPECT_TRUE(rt::Prefs::HasKey("ShopCardBought12"));
  EXPECT_EQ(rt::Prefs::GetString("ShopCardTime3", ""), "2026/03/05 08:00:00");

  const auto& cc = game::CardsCollection::Get();
  const auto& lions = Shop()->GetPage(game::ShopPanelType::CARDS).Cards;
  ASSERT_EQ(lions.size(), 4u);
  std::set<game::CustomRewardType> seen;
  for (size_t p = 0; p < lions.size(); ++p) {
    const auto& cs = lions[p];
    ASSERT_TRUE(game::IsLionReward(cs.RewarType)) << p;
    seen.insert(cs.RewarType);
    EXPECT_EQ(cs.shopCardType, ShopCardType::Cards);
    EXPECT_EQ(cs.cardUnlockType, p == 0 ? CardUnlockType::FreeAndAd : CardUnlockType::Coins) << p;
    // The reward type doubles as the index into Lions, which holds only while the collection lists
    // the lions in enum order. The assertion after it guards that order, as the amounts and prices
    // compared below would otherwise come from another lion.
    const auto& card = cc.Lions[static_cast<size_t>(cs.RewarType)];
    ASSERT_EQ(card.customRewardType, cs.RewarType);
    // Positions 1 to 3 sell the first, second and third tier; the first slot's is drawn.
    const int tier = static_cast<int>(cs.Item().difficultyType) - 1;
    // The tier index is difficultyType minus one, so positions 1, 2 and 3 must give 0, 1 and 2.
    // Position 0 may hold any tier of its lion.
    if (p > 0) {
      EXPECT_EQ(tier, static_cast<int>(p) - 1);
    }
    ASSERT_GE(tier, 0);
    EXPECT_EQ(cs.Item().Amount.Amount, card.Item[static_cast<size_t>(tier)].Amount.Amount);
    EXPECT_EQ(cs.Item().Amount.Price, card.Item[static_cast<size_t>(tier)].Amount.Price);
  }
  EXPECT_EQ(seen.size(), 4u) << "no lion is offered twice";

  const auto& gems = Shop()->GetPage(game::ShopPanelType::GEMS).Cards;
  ASSERT_EQ(gems.size(), 4u);
  for (size_t p = 0; p < gems.size(); ++p) {
    EXPECT_EQ(gems[p].shopCardType, ShopCardType::CurrencyExchange);
    EXPECT_EQ(gems[p].RewarType, game::CustomRewardType::GEMS);
    EXPECT_EQ(gems[p].cardUnlockType, p == 0 ? CardUnlockType::FreeAndAd : CardUnlockType::Coins);
    // Slots 1 to 3 sell the first three gem packs of the collection, hence p - 1. The free slot's
    // amount is not pinned here.
    if (p > 0) {
      EXPECT_EQ(gems[p].Item().Amount.Amount, cc.Currency[1].Item[p - 1].Amount.Amount);
    }
  }
  // The chest page is authored and left alone.
  const auto& authored = game::ShopContent::Get().shopPages[0].Cards;
  const auto& chests = Shop()->GetPage(game::ShopPanelType::CHESTS).Cards;
  ASSERT_EQ(chests.size(), authored.size());
  for (size_t i = 0; i < chests.size(); ++i) EXPECT_EQ(Offer(chests[i]), Offer(authored[i]));
}

TEST_F(ShopOffers, LaterStartsOnTheSameDayKeepTheDaysMarksAndOffers) {
  StartShop();
  const auto first = Offers(*Shop());
  rt::Prefs::SetInt("ShopCardBought5", 1);
  rt::Prefs::SetInt("ShopCardClaimed6", 1);
  // Another seed does not matter: the day's offers follow from the day, so
  // an offer bought before a restart is the one collected after it.
  rt::Random::Seed(99);
  // Six hours after 10:00 is 16:00 on the same date, so the restart finds today's date stored and
  // must leave the two marks alone.
  Jump(6 * 3600);
  RestartShop();
  EXPECT_TRUE(rt::Prefs::HasKey("ShopCardBought5"));
  EXPECT_TRUE(rt::Prefs::HasKey("ShopCardClaimed6"));
  EXPECT_EQ(Offers(*Shop()), first);
  EXPECT_EQ(rt::Prefs::GetString("ShopRefreshDate", ""), "2026/03/05");
}

// The stored date is read as a date, not compared as text: "2026-3-5" counts as today although it
// is written differently from "2026/03/05".
TEST_F(ShopOffers, AnyStoredDayButTodayRefreshes) {
  struct Case {
    const char* stored;  // nullptr: no entry
    bool refresh;
  };
  const Case cases[] = {{"2026/03/05", false}, {"2026-3-5", false},   {"2026/03/04", true},
                        {"2025/03/05", true},  {"not a date", true}, {"", true},
                        {nullptr, true}};
  for (const Case& c : cases) {
    // Each row starts from empty saved data, so the date and mark of the row before cannot decide
    // this one. The bought mark set below is the probe: it survives exactly when no refresh ran.
    rt::Prefs::DeleteAll();
    if (c.stored) rt::Prefs::SetString("ShopRefreshDate", c.stored);
    rt::Prefs::SetInt("ShopCardBought0", 1);
    Restart();
    shop_ = game::BuildShopScreen(Canvas());
    Frames(1);
    const std::string label = c.stored ? c.stored : "<absent>";
    EXPECT_EQ(!rt::Prefs::HasKey("ShopCardBought0"), c.refresh) << label;
    // Without a refresh the stored text stays as it was written, so "2026-3-5" is not rewritten in
    // the usual form. The row with a null pointer expects a refresh, so that pointer is not used
    // as the expected text.
    EXPECT_EQ(rt::Prefs::GetString("ShopRefreshDate", ""), c.refresh ? "2026/03/05" : c.stored) << label;
  }
}

TEST_F(ShopOffers, EachDayDrawsItsOwnOffersAndTheSameDayTheSameOnes) {
  std::set<std::vector<std::string>> days;
  std::vector<std::string> firstDay;
  // Runs the shop on six dates, 5 to 10 March, with a restart on each so that the daily check runs
  // again.
  for (int day = 0; day < 6; ++day) {
    rt::Clock::SetFixed({2026, 3, 5 + day, 10, 0, 0});
    clock_ = 0;
    Restart();
    shop_ = game::BuildShopScreen(Canvas());
    Frames(1);
    const auto offers = Offers(*Shop());
    if (day == 0) firstDay = offers;
    days.insert(offers);
    std::set<game::CustomRewardType> lions;
    for (const auto& cs : Shop()->GetPage(game::ShopPanelType::CARDS).Cards) lions.insert(cs.RewarType);
    EXPECT_EQ(lions.size(), 4u) << "day " << day;
  }
  // Five different sets out of six are enough, which leaves room for one chance repeat between two
  // days.
  EXPECT_GE(days.size(), 5u);
  // Back to the first day (the clock was set back): the refresh runs again and draws the same.
  rt::Clock::SetFixed({2026, 3, 5, 10, 0, 0});
  Restart();
  shop_ = game::BuildShopScreen(Canvas());
  Frames(1);
  EXPECT_EQ(Offers(*Shop()), firstDay);
}

// isAvailable takes the hours since the last take and includes the bound itself. With TimeFigure 4
// the wait is 4 hours for the hour unit and 4 x 24 = 96 hours for days; a slot with unit none
// waits as long as one with days. getTimeFigure gives the same wait in seconds, 14400 or 345600.
// The logged number follows a rule of its own and is not the wait.
TEST_F(ShopOffers, TheCooldownByItsUnit) {
  struct Case {
    game::UnlockTimeType unit;
    double justShort, enough;
    float seconds;
    const char* logged;
  };
  const Case cases[] = {
      {game::UnlockTimeType::UnlockAfterHours, 3.999, 4, 4 * 3600.0f, "TimeFigure : 0"},
      {game::UnlockTimeType::UnlockAfterDays, 95.99, 96, 4 * 24 * 3600.0f, "TimeFigure : 96"},
      {game::UnlockTimeType::none, 95.99, 96, 4 * 24 * 3600.0f, "TimeFigure : 192"},
  };
  for (const Case& c : cases) {
    game::CardShop cs;
    EXPECT_EQ(cs.TimeFigure, 4.0f);
    cs.unlockedTimeType = c.unit;
    // Cleared for each row, so a matching log line must come from this row's two calls.
    log_.clear();
    EXPECT_FALSE(cs.isAvailable(c.justShort)) << c.logged;
    EXPECT_TRUE(cs.isAvailable(c.enough)) << c.logged;
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    EXPECT_FLOAT_EQ(cs.getTimeFigure(), c.seconds);
  }
}

TEST_F(ShopOffers, TheFreeOfferTestReadsTheLastFreeTakeOfTheOffersKind) {
  StartShop();
  // With no free take stored yet, the first slot of each page is available.
  for (int page = 0; page < 3; ++page) EXPECT_TRUE(Shop()->checkAvailability(page, 0)) << page;
  EXPECT_TRUE(Shop()->FreeChestAvaible());
  EXPECT_TRUE(Shop()->FreeCardAvaible());

  struct Case {
    std::string stamp;
    bool available;
    const char* logged;  // nullptr: nothing to look for
  };
  // Now is 10:00 and the cooldown is 4 hours. A take at 09:00 is 1 hour old and one at 07:30 is
  // 2.5 hours old, both too recent; one at 06:00 is exactly 4 hours old and already counts as
  // over.
  const Case cases[] = {
      {"2026/03/05 09:00:00", false, "TimeSpan : 1"},
      {"2026/03/05 06:00:00", true, "TimeSpan : 4"},
      {"2026/03/05 07:30:00", false, "TimeSpan : 2.5"},
      {"05.03.2026 09:00", true, nullptr},     // unreadable: no free take known
      {"2026/03/06 13:00:00", false, nullptr},  // a day ahead (a wrong clock): taken now
      {"2026/03/05 13:00:00", false, nullptr},  // less than a cooldown ahead (clock set back): stands
  };
  for (const Case& c : cases) {
    // This key holds the last free take of the chest kind, apart from the per-slot ShopCardTime
    // entries. Cards have a stamp of their own, which is why the card test below stays true
    // whatever is stored here.
    rt::Prefs::SetString("ShopChest", c.stamp);
    log_.clear();
    EXPECT_EQ(Shop()->FreeChestAvaible(), c.available) << c.stamp;
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << c.stamp;
    }
    // Only the chest kind was taken.
    EXPECT_TRUE(Shop()->FreeCardAvaible()) << c.stamp;
  }
  // Asking does not rewrite the stamp, even one that lies three hours ahead of now.
  EXPECT_EQ(rt::Prefs::GetString("ShopChest", ""), "2026/03/05 13:00:00");

  // No such offer: not available, and no crash.
  for (auto [page, slot] : {std::pair{3, 0}, {-1, 0}, {0, 4}, {1, -1}, {0, 99}})
    EXPECT_FALSE(Shop()->checkAvailability(page, slot)) << page << "," << slot;
  // Ids run from 0 to 11, three pages of four slots. An id outside that range gives null, so
  // callers must check before using the result.
  EXPECT_EQ(Shop()->Slot(12), nullptr);
  EXPECT_EQ(Shop()->Slot(-1), nullptr);
}

TEST_F(ShopOffers, WithoutTheCardCollectionTheDayPassesWithTheAuthoredOffers) {
  // With an empty collection there is nothing to draw from. The refresh still stores today's date,
  // and the pages keep the offers written in the shop content.
  UseContent("cards.json", "{}");
  StartShop();
  EXPECT_EQ(rt::Prefs::GetString("ShopRefreshDate", ""), "2026/03/05");
  const auto& authored = game::ShopContent::Get().shopPages;
  for (int p = 0; p < 3; ++p) {
    const auto& page = Shop()->shopPages[static_cast<size_t>(p)].Cards;
    ASSERT_EQ(page.size(), authored[static_cast<size_t>(p)].Cards.size());
    for (size_t i = 0; i < page.size(); ++i)
      EXPECT_EQ(Offer(page[i]), Offer(authored[static_cast<size_t>(p)].Cards[i]));
  }
  // Slot 4 is the first of the card page and must still work as a free offer, ready to collect.
  OpenShop(1);
  EXPECT_EQ(Shown(4), "ClaimBtn");
}

// The game's shop file with one change.
std::string ShopFileWith(const std::string& from, const std::string& to) {
  // The search runs on the text as dumped with an indent of 2, so the string to find must match
  // that spacing and not the file's own. Only the first match is replaced, which keeps a case to
  // one change. If there is no match, the test fails and the text comes back unchanged.
  std::string text = rt::Content::Load("CardShop").dump(2);
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ShopOffers, TheContentCheckNamesFileFieldAndReason) {
  // Keeps only the problems that name the shop file, so trouble in other content does not affect
  // these checks.
  auto shopProblems = [] {
    std::string found;
    for (const std::string& p : rt::Content::CheckAll())
      if (p.find("shop.json") != std::string::npos) found += p + "\n";
    return found;
  };
  EXPECT_EQ(shopProblems(), "");

  struct Case {
    std::string from, to, field, reason;
  };
  // Each row breaks one rule: chest slots are priced in gems, a chest slot needs a chest prefab, a
  // cooldown of zero is refused, pages keep their fixed order, a slot takes no Price directly, and
  // a frame must name a known template. The expected field is the path of the first match, which
  // is why some rows name Cards[1] rather than Cards[0].
  const Case cases[] = {
      {"\"cardUnlockType\": \"Gems\"", "\"cardUnlockType\": \"Coins\"", "shopPages[0].Cards[1].cardUnlockType",
       "gems, not coins"},
      {"\"CardPrefab\": \"CommonChest\"", "\"CardPrefab\": \"AllRounderCard\"", "shopPages[0].Cards[1].CardPrefab",
       "is no chest"},
      {"\"TimeFigure\": 4", "\"TimeFigure\": 0", "shopPages[0].Cards[0].TimeFigure", ""},
      {"\"Pagetype\": \"CARDS\"", "\"Pagetype\": \"GEMS\"", "shopPages[1].Pagetype", "must be CARDS"},
      {"\"UnlockOnceADay\": false", "\"UnlockOnceADay\": false, \"Price\": 3", "shopPages[0].Cards[0]", ""},
      {"\"ChestCard\": \"ChestCard\"", "\"ChestCard\": \"NoSuchFrame\"", "ChestCard", "is no template"},
  };
  for (const Case& c : cases) {
    // Each row registers the content afresh. ShopFileWith loads the shop content, so it has to run
    // after RegisterShop; as an argument it is also evaluated before UseContent swaps the file, so
    // the changes of the rows do not pile up.
    rt::Content::Reset();
    game::RegisterProfile();
    game::RegisterShop();
    UseContent("shop.json", ShopFileWith(c.from, c.to));
    const std::string problems = shopProblems();
    EXPECT_NE(problems.find("content/shop.json"), std::string::npos) << c.to;
    EXPECT_NE(problems.find(c.field), std::string::npos) << problems;
    EXPECT_NE(problems.find(c.reason), std::string::npos) << problems;
  }
}

TEST_F(ShopOffers, TheGemPageHoldsExactlyFourOffers) {
  std::string text = rt::Content::Load("CardShop").dump();
  auto json = nlohmann::json::parse(text);
  // Removes the last of the four gem offers. Three are left, and the check must name that page's
  // Cards list.
  json["shopPages"][2]["Cards"].erase(3);
  rt::Content::Reset();
  game::RegisterProfile();
  game::RegisterShop();
  UseContent("shop.json", json.dump());
  std::string problems;
  for (const std::string& p : rt::Content::CheckAll()) problems += p;
  EXPECT_NE(problems.find("shopPages[2].Cards"), std::string::npos) << problems;
  // The game still starts a shop on bad content: three empty pages, no crash.
  StartShop();
  OpenShop(2);
  // All three pages exist even when the content is refused, so opening page 2 still has a page to
  // show.
  EXPECT_EQ(Shop()->shopPages.size(), 3u);
}

}  // namespace
