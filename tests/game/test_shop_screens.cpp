// The shop screen as a player works it: pages, buying, collecting, free
// takes on timers, video unlocks, the menu's shop button, and the layout.
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "ads/RewardAdPanels.h"
#include "core/Hooks.h"
#include "core/World.h"
#include "ads/RewardedAdManager.h"
#include "profile/PlayerDataScript.h"
#include "rewards/Chest.h"
#include "rewards/ChestReward.h"
#include "rewards/RewardsManager.h"
#include "shop/CardShop.h"
#include "shop/ShopBtn.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {

class ShopScreen : public ShopTest {
 protected:
  // Slot returns null for ids outside 0 to 11 and the result is dereferenced unchecked, so pass
  // only ids of real slots.
  const game::CardShop& Offer(int id) { return *Shop()->Slot(id); }
  // The fallback of -1 keeps a missing entry apart from a balance of 0.
  int Coins() const { return rt::Prefs::GetInt("Coins", -1); }
  int Gems() const { return rt::Prefs::GetInt("Crystals", -1); }
  std::string TimerText(int id) { return Slot(id)->WaitTimeDisplay->text; }
  // Uses the reward type as the index of the player data, so it only makes sense for lion rewards.
  // The count is read from saved data under that lion's own key, and a lion without an entry
  // counts as 0.
  int LionCards(game::CustomRewardType lion) {
    const auto* pd = game::PlayerDataScript::Get().getPlayerData(static_cast<int>(lion));
    return rt::Prefs::GetInt(pd->CardQuantityKey(), 0);
  }
  game::ChestReward* ChestPanel() { return game::RewardsManager::Instance->OpenChestPanel.get(); }
  // Reads the badge from the button's own description, so tests compare a word instead of looking
  // for active child objects.
  std::string Badge() {
    rt::Json out;
    shop_.shopBtn->GetComponent<game::ShopBtn>()->Describe(out);
    return out["badge"];
  }
};

TEST_F(ShopScreen, TwelveSlotsInPageOrderAndTabsThatShowOnePageAtATime) {
  StartShop();
  EXPECT_FALSE(shop_.screen->activeSelf());
  OpenShop();
  ASSERT_TRUE(shop_.screen->activeInHierarchy());
  auto* screen = Screen();
  ASSERT_EQ(screen->SpawnedCards.size(), 12u);
  // An id is 4 x page + position. The saved marks are stored under this id, so the spawn order
  // must not change.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(screen->SpawnedCards[static_cast<size_t>(i)]->id, i);
    EXPECT_EQ(screen->SpawnedCards[static_cast<size_t>(i)]->gameObject().name, "ShopCard" + std::to_string(i));
  }
  struct Page {
    const char* tab;
    int first;
  };
  const Page pages[] = {{"ChestsTab", 0}, {"CardsTab", 4}, {"GemsTab", 8}};
  for (int p = 0; p < 3; ++p) {
    ASSERT_TRUE(PressIn(shop_.screen, pages[p].tab));
    EXPECT_EQ(screen->PanelIndex, p);
    for (int q = 0; q < 3; ++q) {
      EXPECT_EQ(screen->Panels[static_cast<size_t>(q)]->activeSelf(), p == q);
      EXPECT_EQ(screen->ButtonsImage[static_cast<size_t>(q)]->sprite, p == q ? "TabSelected" : "TabUnselected");
      const rt::Color c = screen->ButtonsText[static_cast<size_t>(q)]->color;
      // Colour channels run from 0 to 1, hence the division by 255. A tab that is not selected
      // must go back to full green and blue.
      EXPECT_FLOAT_EQ(c.g, p == q ? 235.0f / 255.0f : 1.0f);
      EXPECT_FLOAT_EQ(c.b, p == q ? 4.0f / 255.0f : 1.0f);
    }
    // Each page's first slot is its free-and-video offer.
    ASSERT_EQ(screen->FreeCards.size(), 1u);
    // The list has one entry after each tab, so switching pages replaces the free slot of the page
    // before instead of adding to it.
    EXPECT_EQ(screen->FreeCards[0], Shop()->Slot(pages[p].first));
    EXPECT_TRUE(Slot(pages[p].first)->gameObject().activeInHierarchy());
  }
  // The slot's name is its tier; a lion card shows its lion's picture.
  EXPECT_EQ(Slot(5)->Name->text, "Common");
  EXPECT_EQ(Slot(0)->Name->text, "Random");
  ASSERT_TRUE(PressIn(shop_.screen, "Back"));
  EXPECT_FALSE(shop_.screen->activeSelf());
}

TEST_F(ShopScreen, BuyingTakesThePriceOrShowsWhatIsMissing) {
  StartShop();
  struct Case {
    int id;
    int page;
    const char* balance;  // the profile key paid from
    int shortBy;          // 0: enough
  };
  // Gem packs and lion cards are paid in coins, chests in gems, whose saved key is "Crystals".
  // Each offer is tried one short first and then with the exact price; in the other order the
  // purchase would already have been made.
  const Case cases[] = {{9, 2, "Coins", 1}, {9, 2, "Coins", 0}, {5, 1, "Coins", 1},
                        {5, 1, "Coins", 0}, {1, 0, "Crystals", 1}, {1, 0, "Crystals", 0}};
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.id) + (c.shortBy ? " short" : " enough");
    rt::Prefs::DeleteKey(game::ShopCardBoughtKey(c.id));
    shop_.notEnoughCoins->SetActive(false);
    shop_.notEnoughGems->SetActive(false);
    // The screen is closed and opened again so that the slot is drawn from the saved data just
    // reset.
    shop_.screen->SetActive(false);
    OpenShop(c.page);
    ASSERT_EQ(Shown(c.id), "BuyBtn") << label;
    const int price = Offer(c.id).Item().Amount.Price;
    const bool gems = std::string(c.balance) == "Crystals";
    EXPECT_EQ((gems ? Slot(c.id)->Buy.GemsPrice : Slot(c.id)->Buy.CoinsPrice)->text, std::to_string(price)) << label;
    EXPECT_TRUE((gems ? Slot(c.id)->Buy.Gems : Slot(c.id)->Buy.Coins)->activeSelf()) << label;
    EXPECT_FALSE((gems ? Slot(c.id)->Buy.Coins : Slot(c.id)->Buy.Gems)->activeSelf()) << label;
    // Set after the slot is drawn: the buy button is offered whatever the balance, and the balance
    // is checked only when it is pressed. With shortBy 0 the balance equals the price, which must
    // be enough and leaves exactly 0.
    rt::Prefs::SetInt(c.balance, price - c.shortBy);

    ASSERT_TRUE(PressOnSlot(c.id, "BuyBtn")) << label;
    if (c.shortBy) {
      EXPECT_TRUE((gems ? shop_.notEnoughGems : shop_.notEnoughCoins)->activeSelf()) << label;
      EXPECT_FALSE((gems ? shop_.notEnoughCoins : shop_.notEnoughGems)->activeSelf()) << label;
      // A refused purchase takes nothing: the balance stays at price - 1 and no bought mark is
      // written.
      EXPECT_EQ(rt::Prefs::GetInt(c.balance, -1), price - 1) << label;
      EXPECT_FALSE(rt::Prefs::HasKey(game::ShopCardBoughtKey(c.id))) << label;
      EXPECT_EQ(Shown(c.id), "BuyBtn") << label;
      EXPECT_TRUE(PressIn(gems ? shop_.notEnoughGems : shop_.notEnoughCoins,
                          gems ? "CloseNotEnoughGems" : "CloseNotEnoughCoins"));
    } else {
      EXPECT_EQ(rt::Prefs::GetInt(c.balance, -1), 0) << label;
      EXPECT_EQ(rt::Prefs::GetInt(game::ShopCardBoughtKey(c.id), 0), 1) << label;
      // A paid chest still has to be opened, while a paid card or gem pack is claimed.
      EXPECT_EQ(Shown(c.id), c.page == 0 ? "OpenBtn" : "ClaimBtn") << label;
      // Paid once: a second buy takes nothing more.
      rt::Prefs::SetInt(c.balance, 10000);
      Slot(c.id)->BuyNow();
      EXPECT_EQ(rt::Prefs::GetInt(c.balance, -1), 10000) << label;
    }
  }
}

TEST_F(ShopScreen, ABoughtCardWaitsAcrossARestartIsCollectedOnceAndTheNextDayIsForSaleAgain) {
  StartShop();
  OpenShop(1);
  // The offer is noted before the restart, to show that the item collected afterwards is the one
  // that was paid for.
  const game::CustomRewardType lion = Offer(6).RewarType;
  const int amount = Offer(6).Item().Amount.Amount;
  const int cards = LionCards(lion);
  // Nothing is collected before it is paid.
  Slot(6)->Claim();
  EXPECT_EQ(LionCards(lion), cards);

  rt::Prefs::SetInt("Coins", Offer(6).Item().Amount.Price);
  ASSERT_TRUE(PressOnSlot(6, "BuyBtn"));
  // Three hours after 10:00 is still the same day, so the restart keeps the bought mark.
  Jump(3 * 3600);
  RestartShop();
  OpenShop(1);
  EXPECT_EQ(Offer(6).RewarType, lion);
  EXPECT_EQ(Shown(6), "ClaimBtn");
  ASSERT_TRUE(PressOnSlot(6, "ClaimBtn"));
  EXPECT_EQ(LionCards(lion), cards + amount);
  // Collecting replaces the bought mark with the claimed mark. The first being gone stops a second
  // payout, and the second keeps the slot from going back on sale today.
  EXPECT_FALSE(rt::Prefs::HasKey("ShopCardBought6"));
  // Once a day: claimed until tomorrow.
  EXPECT_EQ(rt::Prefs::GetInt("ShopCardClaimed6", 0), 1);
  EXPECT_EQ(Shown(6), "ClaimedBtn");
  Slot(6)->Claim();
  EXPECT_EQ(LionCards(lion), cards + amount);

  // A full day later the date has changed, so the restart runs the daily refresh, which removes
  // the claimed mark.
  Jump(24 * 3600);
  RestartShop();
  OpenShop(1);
  EXPECT_FALSE(rt::Prefs::HasKey("ShopCardClaimed6"));
  EXPECT_EQ(Shown(6), "BuyBtn");
}

TEST_F(ShopScreen, TheFreeChestOpensOnTheChestPanelAndCoolsDownSecondBySecond) {
  StartShop();
  OpenShop();
  EXPECT_EQ(Badge(), "Chest");
  ASSERT_EQ(Shown(0), "OpenBtn");
  EXPECT_EQ(Slot(0)->Desc->text, "");
  const std::string taken = rt::FormatTimeStamp(Now());
  ASSERT_TRUE(PressOnSlot(0, "OpenBtn"));
  // One take writes two stamps: the slot's own, which drives its timer, and that of the chest
  // kind, which the free-chest test reads.
  EXPECT_EQ(rt::Prefs::GetString("ShopCardTime0", ""), taken);
  EXPECT_EQ(rt::Prefs::GetString("ShopChest", ""), taken);
  game::ChestReward* panel = ChestPanel();
  ASSERT_TRUE(panel->SpawnedObj);
  EXPECT_EQ(panel->SpawnedObj->gameObject().name, "RandomChest");
  EXPECT_TRUE(panel->Panel->activeInHierarchy());
  // The panel is drawn over the shop.
  EXPECT_GT(panel->transform().GetSiblingIndex(), shop_.screen->transform().GetSiblingIndex());
  // During the cooldown the slot shows the time left together with the button to watch a video.
  EXPECT_EQ(Shown(0), "Timer WatchBtn");
  EXPECT_TRUE(Logged("NoChestAvailable"));
  EXPECT_TRUE(Logged("1sChestCheck"));

  Seconds(1.0f);
  EXPECT_EQ(TimerText(0), "03 H 59 m 59 s ");
  Seconds(1.0f);
  EXPECT_EQ(TimerText(0), "03 H 59 m 58 s ");
  // Two seconds have passed since the take. The jump adds 14395 and the next line one more, 14398
  // of 14400 in all, so two seconds are left.
  Jump(4 * 3600 - 5);
  Seconds(1.0f);
  EXPECT_EQ(TimerText(0), "00 H 00 m 02 s ");
  // The end of the cooldown offers the chest at once.
  Seconds(3.0f);
  // The three seconds above bring the total to 14401, just past the cooldown, and the open slot
  // appears without reopening the screen.
  EXPECT_EQ(Shown(0), "OpenBtn");
  EXPECT_TRUE(Logged("ChestAvailable"));
  EXPECT_EQ(TimerText(0), "");
}

TEST_F(ShopScreen, SettingTheClockForthAndBackGivesNoExtraFreeChest) {
  StartShop();
  OpenShop();
  int takes = 0;
  auto take = [&] {
    // The slot updates its timer about once a second, so 1.5 s gives it time to notice that the
    // clock was moved.
    Seconds(1.5f);
    if (Shown(0) != "OpenBtn") return;
    ASSERT_TRUE(PressOnSlot(0, "OpenBtn"));
    ++takes;
  };
  // The first take counts, and so does the one at 14:00. Back at 10:00 the stamp lies a little
  // under 4 hours ahead, because the waits have moved the clock on by some seconds; that is less
  // than a cooldown, so the stamp stands and the slot stays shut. At 14:01 only about a minute has
  // passed since the second take. That makes two.
  take();                 // 10:00
  Jump(4 * 3600);         // the clock set to 14:00
  take();
  Jump(-4 * 3600);        // and back to 10:00
  take();
  Jump(4 * 3600 + 60);    // 14:01 comes
  take();
  EXPECT_EQ(takes, 2);
  EXPECT_EQ(Shown(0), "Timer WatchBtn");
  // About 18:01 now, a little over four hours after the second take.
  Jump(4 * 3600);         // the cooldown from the 14:00 take is over
  take();
  EXPECT_EQ(takes, 3);
}

TEST_F(ShopScreen, TheTimerReadsTheStoredTimeOfTheFreeTake) {
  struct Case {
    const char* stamp;
    const char* shown;
    const char* timer;
    const char* storedAfter;
  };
  // Now is 2026/03/05 10:00:00; the free chest cools down for 4 hours.
  const Case cases[] = {
      {"2026/03/05 09:00:00", "Timer WatchBtn", "03 H 00 m 00 s ", "2026/03/05 09:00:00"},
      {"2026/03/05 06:00:01", "Timer WatchBtn", "00 H 00 m 01 s ", "2026/03/05 06:00:01"},
      {"2026/03/05 06:00:00", "OpenBtn", "", "2026/03/05 06:00:00"},
      {"2026/3/4 23:15", "OpenBtn", "", "2026/3/4 23:15"},
      {"", "OpenBtn", "", ""},
      // Unreadable (a locale change): free now rather than never.
      {"Thursday, March 5", "OpenBtn", "", "Thursday, March 5"},
      // Far later than now (a clock that was wrong): taken now, one cooldown to wait.
      {"2026/03/06 08:00:00", "Timer WatchBtn", "04 H 00 m 00 s ", "2026/03/05 10:00:00"},
      // Less than a cooldown later (the clock was set back): its cooldown runs from the stamp.
      {"2026/03/05 13:00:00", "Timer WatchBtn", "07 H 00 m 00 s ", "2026/03/05 13:00:00"},
  };
  StartShop();
  // The time left is stamp plus 4 hours minus now. 09:00 gives 13:00, so 3 hours; 06:00:01 leaves
  // one second, and 06:00:00 none. 13:00 gives 17:00, so 7 hours, longer than one cooldown. The
  // stamp on the next day is 22 hours ahead, too far to be a small clock change, so it is replaced
  // by now and 4 hours are shown.
  for (const Case& c : cases) {
    rt::Prefs::SetString("ShopCardTime0", c.stamp);
    // Reopening the screen makes the slot read the stamp just stored, and it is at this point that
    // a stamp too far ahead is replaced.
    shop_.screen->SetActive(false);
    OpenShop();
    EXPECT_EQ(Shown(0), c.shown) << c.stamp;
    EXPECT_EQ(TimerText(0), c.timer) << c.stamp;
    EXPECT_EQ(rt::Prefs::GetString("ShopCardTime0", "?"), c.storedAfter) << c.stamp;
  }
}

TEST_F(ShopScreen, AWatchedVideoMakesThePagesFirstSlotCollectableAtOnce) {
  StartShop();
  auto* ads = rt::SceneObject::Create("Ads");
  auto* rewarded = ads->AddComponent<game::RewardedAdManager>();
  auto* panels = ads->AddComponent<game::RewardAdPanels>();
  Frames(1);
  // Puts the first slot of all three pages on cooldown, so that a slot found collectable below
  // owes it to the video.
  for (int id : {0, 4, 8}) rt::Prefs::SetString(game::ShopCardTimeKey(id), rt::FormatTimeStamp(Now()));
  OpenShop(1);
  ASSERT_EQ(Shown(4), "Timer WatchBtn");
  ASSERT_TRUE(PressOnSlot(4, "WatchBtn"));
  // The reward number is not the slot id, though they agree here: reward 4 stands for the card
  // page's first slot, while reward 5 below stands for the gem page's, which is slot 8.
  EXPECT_EQ(rewarded->rewardNum, 4);

  // The grant of reward 4, as the ad side makes it when the video is earned.
  const game::CustomRewardType lion = Offer(4).RewarType;
  const int cards = LionCards(lion);
  panels->CheckAndGiveReward(4);
  Frames(1);
  EXPECT_EQ(rt::Prefs::GetString("ShopCardTime4", "?"), "");
  EXPECT_EQ(Shown(4), "ClaimBtn");
  ASSERT_TRUE(PressOnSlot(4, "ClaimBtn"));
  EXPECT_EQ(LionCards(lion), cards + Offer(4).Item().Amount.Amount);
  // Collecting what the video gave starts a new cooldown, just as a free take does.
  EXPECT_EQ(Shown(4), "Timer WatchBtn");

  // Page 0's slot through the manager's hook, whatever its cooldown; page 2's
  // while its page is not shown.
  game::ShopManager::GrantFirstSlotByVideo(0);
  panels->CheckAndGiveReward(5);
  EXPECT_EQ(rt::Prefs::GetString("ShopCardTime0", "?"), "");
  EXPECT_EQ(rt::Prefs::GetString("ShopCardTime8", "?"), "");
  OpenShop(0);
  EXPECT_EQ(Shown(0), "OpenBtn");
  ASSERT_TRUE(PressIn(shop_.screen, "GemsTab"));
  EXPECT_EQ(Shown(8), "ClaimBtn");
  const int gems = Gems();
  ASSERT_TRUE(PressOnSlot(8, "ClaimBtn"));
  EXPECT_EQ(Gems(), gems + Offer(8).Item().Amount.Amount);

  // No such page: nothing happens.
  game::ShopManager::GrantFirstSlotByVideo(3);
  game::ShopManager::GrantFirstSlotByVideo(-1);
  // Slot 8 went on its timer when it was claimed above. Had a page number out of range been taken
  // for a real page, the slot could have been collectable again.
  EXPECT_EQ(Shown(8), "Timer WatchBtn");
}

TEST_F(ShopScreen, AVideoBeforeTheShopIsOpenedIsKept) {
  StartShop();
  // Without the grant on the next line, this stamp would show the slot on its timer at the first
  // opening.
  rt::Prefs::SetString("ShopCardTime0", rt::FormatTimeStamp(Now()));
  game::ShopManager::GrantFirstSlotByVideo(0);
  OpenShop();
  EXPECT_EQ(Shown(0), "OpenBtn");
}

TEST_F(ShopScreen, TheShopButtonShowsAFreeChestElseAFreeCardElseTheRoof) {
  StartShop();
  // Chest and card are both free at this point, and the chest comes first.
  EXPECT_EQ(Badge(), "Chest");
  OpenShop();
  ASSERT_TRUE(PressOnSlot(0, "OpenBtn"));
  ASSERT_TRUE(PressIn(shop_.screen, "CardsTab"));
  ASSERT_TRUE(PressIn(shop_.screen, "Back"));
  EXPECT_EQ(Badge(), "Card");
  OpenShop(1);
  ASSERT_TRUE(PressOnSlot(4, "ClaimBtn"));
  ASSERT_TRUE(PressIn(shop_.screen, "Back"));
  // The first gem slot has not been taken and is still free, but the badge only looks at chests
  // and cards.
  EXPECT_EQ(Badge(), "Roof");
  // Four hours on, the chest is free again.
  Jump(4 * 3600);
  // By now the card's cooldown is over as well, so the badge must again prefer the chest.
  RestartShop();
  EXPECT_EQ(Badge(), "Chest");
}

TEST_F(ShopScreen, SlotsAndPagesOutsideTheShopAreRefusedWithoutHarm) {
  StartShop();
  OpenShop();
  // A display given an id the daily refresh would never clear stays empty.
  rt::SceneObject* frame = rt::Instantiate("ChestCard", &shop_.screen->transform());
  auto* d = frame->GetComponent<game::ShopCardDisplay>();
  for (int id : {12, -1, 40}) {
    d->SetUI(Offer(0), id, true);
    EXPECT_EQ(d->CS, nullptr) << id;
  }
  Frames(2);
  // With no offer set, each of these calls must return before it writes anything; the keys for ids
  // -1 and 12 would give away a write.
  d->BuyNow();
  d->Claim();
  d->Open();
  d->WatchAd();
  d->RewardSuccessful();
  EXPECT_FALSE(rt::Prefs::HasKey("ShopCardTime-1"));
  EXPECT_FALSE(rt::Prefs::HasKey("ShopCardBought12"));
  Screen()->SwitchPanel(3);
  Screen()->SwitchPanel(-1);
  // A refused switch leaves the page that was open, page 0, in place.
  EXPECT_EQ(Screen()->PanelIndex, 0);
  EXPECT_EQ(Screen()->DisplayFor(12), nullptr);
  // GetPage returns a reference, so it needs something to refer to even for a page that does not
  // exist. Both bad values give the same empty page, which the comparison of addresses shows.
  const auto& none = Shop()->GetPage(static_cast<game::ShopPanelType>(7));
  EXPECT_EQ(&none, &Shop()->GetPage(static_cast<game::ShopPanelType>(-2)));
  EXPECT_TRUE(none.Cards.empty());
}

TEST_F(ShopScreen, TheRunnersShopSectionShowsEachSlotsSavedState) {
  StartShop();
  OpenShop();
  ASSERT_TRUE(PressOnSlot(0, "OpenBtn"));
  // Written straight to the saved data, without a press. The section must report it although the
  // open screen has not been told.
  rt::Prefs::SetInt("ShopCardBought9", 1);
  rt::Json root;
  rt::Hooks::WriteSections(root);
  const rt::Json& shop = root["shop"];
  EXPECT_EQ(shop["ShopRefreshDate"], "2026/03/05");
  ASSERT_EQ(shop["slots"].size(), 12u);
  // No time passes between the press and this line, so the stamp equals now.
  EXPECT_EQ(shop["slots"][0]["time"], rt::FormatTimeStamp(Now()));
  EXPECT_EQ(shop["slots"][9]["bought"], true);
  EXPECT_EQ(shop["shopPages"][1]["Cards"][0]["cardUnlockType"], "FreeAndAd");
}

// Widgets shown together do not cover one another at the reference size.
class ShopLayout : public ShopScreen {
 protected:
  // True only if the rectangles share more than half a unit on both axes. With a from 0 to 100 and
  // b starting at 100, the test 100.5 < 100 fails, so neighbours that touch do not count.
  static bool Overlap(const rt::Rect& a, const rt::Rect& b) {
    const float e = 0.5f;  // touching edges are fine
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
  }
  // The inner rectangle may stick out by up to half a unit on each side, the same tolerance as in
  // Overlap.
  static bool Inside(const rt::Rect& in, const rt::Rect& out) {
    const float e = 0.5f;
    return in.x + e >= out.x && in.y + e >= out.y && in.x + in.width <= out.x + out.width + e &&
           in.y + in.height <= out.y + out.height + e;
  }
  // The shown children of obj that have a rectangle (not the backdrop that
  // lies under all of them).
  static std::vector<rt::SceneObject*> ShownChildren(rt::SceneObject* obj) {
    // Looks at direct children only, so widgets nested deeper need a call on their own parent. The
    // full-screen backdrop is left out because it would overlap all the others.
    std::vector<rt::SceneObject*> out;
    for (rt::Transform* t : obj->transform().children())
      if (auto* r = t->gameObject().GetComponent<rt::RectTransform>(); r && t->gameObject().activeSelf() && !r->fullScreen)
        out.push_back(&t->gameObject());
    return out;
  }
  // Needs an object with a RectTransform, as the result of GetComponent is not checked.
  static rt::Rect R(rt::SceneObject* o) { return o->GetComponent<rt::RectTransform>()->ScreenRect({1920, 1080}); }
  void ExpectApart(const std::vector<rt::SceneObject*>& list, const std::string& where) {
    // Starting j at i + 1 compares each pair once and keeps a widget from being compared with
    // itself.
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j)
        EXPECT_FALSE(Overlap(R(list[i]), R(list[j]))) << where << ": " << list[i]->name << " / " << list[j]->name;
  }
};

TEST_F(ShopLayout, NothingShownTogetherOverlaps) {
  StartShop();
  // The menu's buttons on the left edge, the shop button among them.
  std::vector<rt::SceneObject*> menu = {shop_.shopBtn};
  for (const char* name : {"AchievementsBtn", "DailyTasksBtn", "XpDisplay", "CurrencyUi"})
    if (auto* o = rt::FindByName(name)) menu.push_back(o);
  // Names that are not found are skipped above. The count of five, the shop button and four
  // others, makes a missing one fail here instead of going unchecked.
  EXPECT_EQ(menu.size(), 5u);
  ExpectApart(menu, "menu");
  ExpectApart(ShownChildren(shop_.shopBtn), "shop button");

  // Puts slot 4 on its timer and makes slot 1 a paid chest, so the timer, video and open widgets
  // are measured as well as the buy and claim buttons.
  rt::Prefs::SetString("ShopCardTime4", rt::FormatTimeStamp(Now()));
  rt::Prefs::SetInt("ShopCardBought1", 1);
  const rt::Rect screen{0, 0, 1920, 1080};
  for (int page = 0; page < 3; ++page) {
    shop_.screen->SetActive(false);
    OpenShop(page);
    ExpectApart(ShownChildren(shop_.screen), "screen");
    for (rt::SceneObject* o : ShownChildren(shop_.screen)) EXPECT_TRUE(Inside(R(o), screen)) << o->name;
    for (int pos = 0; pos < 4; ++pos) {
      auto* d = Slot(4 * page + pos);
      ASSERT_NE(d, nullptr);
      rt::SceneObject* frame = &d->gameObject();
      const auto parts = ShownChildren(frame);
      // Guards against a frame with hardly anything shown, for which the two checks below would
      // pass without testing much.
      EXPECT_GE(parts.size(), 3u);
      ExpectApart(parts, frame->name);
      for (rt::SceneObject* o : parts) EXPECT_TRUE(Inside(R(o), R(frame))) << frame->name << " " << o->name;
      // The offer's card or chest fits its place.
      rt::Transform* holder = frame->transform().Find("CardHolder");
      // Exactly one child: the next line reads child 0, and a second one would mean that an
      // earlier card was left behind.
      ASSERT_EQ(holder->childCount(), 1);
      EXPECT_TRUE(Inside(R(&holder->GetChild(0)->gameObject()), R(&holder->gameObject()))) << frame->name;
      EXPECT_TRUE(Inside(R(frame), R(Screen()->Panels[static_cast<size_t>(page)].get()))) << frame->name;
    }
    // The frames are also compared with one another, as the checks above only look inside each
    // frame and at its page.
    std::vector<rt::SceneObject*> frames;
    for (int pos = 0; pos < 4; ++pos) frames.push_back(&Slot(4 * page + pos)->gameObject());
    ExpectApart(frames, "page " + std::to_string(page));
  }
  // Switched on directly, without a failed purchase. The widgets to compare are the children of
  // Box, one level below the popup itself.
  shop_.notEnoughCoins->SetActive(true);
  auto* box = shop_.notEnoughCoins->transform().Find("Box");
  ExpectApart(ShownChildren(&box->gameObject()), "popup");
}

}  // namespace
