// The lion screen: browsing the roster, the shown lion's level, cards and
// stats, unlocking with coins or videos, the play-unlocked lions' hints,
// upgrades with cards and coins, choosing the lion to play, and what each
// of those counts and reports.
#include "MenuFixture.h"
#include "lion/CreatureLook.h"
#include "profile/PlayerDataScript.h"
#include "rewards/Achievement.h"

namespace {

using game::PlayerStatsDisplay;

// The index is the lion's place in the roster, from 0; at() throws on one outside it.
const game::PlayerData& Lion(int i) { return game::PlayerDataScript::Get().Players.at(static_cast<size_t>(i)); }

// Reads the stored count of the achievement at that place in the list. An achievement that was
// never counted gives 0.
int AchCount(int index) {
  return rt::Prefs::GetInt(game::AchievementScriptable::Get().Achievements.at(static_cast<size_t>(index)).CrntAmountKey(),
                           0);
}

// Opens the lion screen through the menu's own buttons and reads back what it shows. Levels and
// cards are stored before Open, so that the screen is built from them.
class LionScreenTest : public MenuTest {
 protected:
  // The menu, then the lion screen, showing roster lion `index`.
  PlayerStatsDisplay& Open(int index = 0) {
    OpenMenu();
    EXPECT_TRUE(Press("PlayButton"));
    // EXPECT is used here because the ASSERT macros return without a value and so cannot stand in
    // a function that returns one.
    for (int i = 0; i < index; ++i) EXPECT_TRUE(Press("NextCharBtn")) << i;
    return *PlayerStatsDisplay::Instance;
  }
  // Writes the profile directly, so no coins are spent and nothing is reported.
  static void Store(int lion, int level, int cards) {
    rt::Prefs::SetInt(Lion(lion).LevelKey(), level);
    rt::Prefs::SetInt(Lion(lion).CardQuantityKey(), cards);
  }
  // What the player sees of the lion's buttons.
  struct Buttons {
    // The cases below fill these flags by position, so their order must match both the tables and
    // Seen().
    bool select, upgrade, buy, ad, video, hint;
    // Equality lets EXPECT_EQ compare whole button sets, and PrintTo makes a mismatch readable.
    bool operator==(const Buttons&) const = default;
    friend void PrintTo(const Buttons& b, std::ostream* os) {
      *os << "select " << b.select << " upgrade " << b.upgrade << " buy " << b.buy << " ad " << b.ad << " video "
          << b.video << " hint " << b.hint;
    }
  };
  static Buttons Seen() {
    return {Shown("SelectButton"), Shown("UpgBtn"), Shown("BuyFromCoins"), Shown("UnlockByAds"),
            Shown("BottomVediobutton"), Shown("UnlockFromGameplayPanel")};
  }
  // The lion's level text (the player level's display has one too).
  static std::string LvlText() {
    rt::Transform* t = Find("LionStatsCard")->transform().Find("LvlText");
    // A missing text gives a marker instead of a crash, so the comparison fails with something to
    // read.
    return t ? t->gameObject().GetComponent<rt::Text>()->text : "<none>";
  }
  // Indices of the kinds of lion the roster holds.
  static int FirstOf(game::PlayerUnlockType t, int from = 1) {
    // The search starts at 1 by default because lion 0 is given to every fresh profile.
    const auto& players = game::PlayerDataScript::Get().Players;
    for (int i = from; i < static_cast<int>(players.size()); ++i)
      if (players[static_cast<size_t>(i)].unlockType == t) return i;
    // The failure is recorded and the test goes on with lion 0, since a value must be returned.
    ADD_FAILURE() << "no lion of that kind";
    return 0;
  }
};

TEST_F(LionScreenTest, AFreshProfileOwnsTheFirstLionOnceTheScreenOpens) {
  OpenMenu();
  // Opening the menu alone grants nothing; the first lion's level is written when the lion screen
  // opens.
  EXPECT_FALSE(rt::Prefs::HasKey(Lion(0).LevelKey()));
  ASSERT_TRUE(Press("PlayButton"));
  EXPECT_EQ(rt::Prefs::GetInt(Lion(0).LevelKey(), 0), 1);
  EXPECT_EQ(TextOf("NameTxt"), Lion(0).Name);
  EXPECT_EQ(LvlText(), "Lvl 1");
  EXPECT_EQ(TextOf("Cards"), "0 / 10");
  EXPECT_TRUE(Shown("SelectButton"));
  EXPECT_FALSE(Shown("UpgBtn"));
  EXPECT_FALSE(Clickable("PrevCharBtn"));
  EXPECT_TRUE(Clickable("NextCharBtn"));
  // The stand's close-up replaces the menu's view while the screen shows.
  EXPECT_FALSE(Shown("MainCamera"));
  ASSERT_TRUE(Press("BackButton"));
  EXPECT_TRUE(Shown("MainCamera"));
}

TEST_F(LionScreenTest, BrowsingStopsAtBothEndsOfTheRoster) {
  PlayerStatsDisplay& s = Open();
  const int last = game::PlayerDataScript::Get().getSkinTotal() - 1;
  for (int i = 0; i < last; ++i) ASSERT_TRUE(Press("NextCharBtn"));
  EXPECT_EQ(s.CurrentLionIndex, last);
  EXPECT_FALSE(Clickable("NextCharBtn"));
  EXPECT_TRUE(Clickable("PrevCharBtn"));
  EXPECT_EQ(TextOf("NameTxt"), Lion(last).Name);
  // The button is dead at this point, so the method is called directly to test its own limit.
  s.nextPlayer();  // past the end stays at the end
  EXPECT_EQ(s.CurrentLionIndex, last);
  for (int i = 0; i < last; ++i) ASSERT_TRUE(Press("PrevCharBtn"));
  EXPECT_EQ(s.CurrentLionIndex, 0);
  EXPECT_FALSE(Clickable("PrevCharBtn"));
}

TEST_F(LionScreenTest, EachLockedKindShowsItsWayIn) {
  using T = game::PlayerUnlockType;
  const struct {
    T kind;
    Buttons seen;
  } cases[] = {
      {T::Coins, {false, false, true, false, true, false}},
      {T::GamePlay, {false, false, false, false, false, true}},
      {T::Ads, {false, false, false, true, false, false}},
      {T::CoinsAndAds, {false, false, true, true, false, false}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh profile by running the set-up and tear-down by hand. The framework's
    // own pair still surrounds the loop, so both must bear being run twice in a row.
    SetUp();
    const int i = FirstOf(c.kind);
    rt::Prefs::SetInt(Lion(i).CardQuantityKey(), 3);  // cards won before the unlock
    Open(i);
    EXPECT_EQ(Seen(), c.seen) << "lion " << i;
    EXPECT_EQ(LvlText(), "Locked");
    // A locked lion shows a goal of one card, and cards won early are kept and counted.
    EXPECT_EQ(TextOf("Cards"), "3 / 1");
    if (c.seen.buy) {
      EXPECT_EQ(TextOf("CoinsPrice"), std::to_string(Lion(i).Price));
    }
    if (c.seen.ad) {
      EXPECT_EQ(TextOf("Amount"), "0 / " + std::to_string(Lion(i).AdsAmount));
    }
    if (c.seen.hint) {
      EXPECT_EQ(TextOf("UnlockFromGameplay"), Lion(i).HowToUnlock);
    }
    TearDown();
  }
}

TEST_F(LionScreenTest, BuyingWithTooFewCoinsIsRefusedAndEnoughUnlocks) {
  const int i = FirstOf(game::PlayerUnlockType::Coins);
  const int price = Lion(i).Price;
  Open(i);
  // One coin short of the price, the closest refusal.
  SetCoins(price - 1);
  ASSERT_TRUE(Press("BuyFromCoins"));
  EXPECT_TRUE(Shown("NotEnoughCoins"));
  EXPECT_EQ(Coins(), price - 1);
  EXPECT_EQ(Lion(i).GetLevel(), 0);
  // The notice is closed first so that the buy button can be pressed again.
  ASSERT_TRUE(Press("CloseNotEnoughCoins"));

  SetCoins(price + 20);
  ASSERT_TRUE(Press("BuyFromCoins"));
  EXPECT_FALSE(Shown("NotEnoughCoins"));
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(Lion(i).GetLevel(), 1);
  // A new level 1 lion without cards can be selected but offers no upgrade.
  EXPECT_EQ(Seen(), (Buttons{true, false, false, false, false, false}));
  EXPECT_EQ(LvlText(), "Lvl 1");
  // A purchase is no unlock of the upgrade operation: it reports nothing.
  EXPECT_EQ(AchCount(8), 0);
  EXPECT_FALSE(LoggedContaining(rt::LogKind::Event, "Unlocked Lion"));
  // Bought once: the operation refuses a second purchase.
  PlayerStatsDisplay::Instance->BuyFromCoins();
  EXPECT_EQ(Lion(i).GetLevel(), 1);
  EXPECT_EQ(Coins(), 20);
}

TEST_F(LionScreenTest, VideosUnlockTheirLionAtNoCoinCost) {
  const int i = FirstOf(game::PlayerUnlockType::Ads);
  const int needed = Lion(i).AdsAmount;
  ASSERT_GE(needed, 3);
  Open(i);
  StepSeconds(1);  // a rewarded video is loaded
  const int coins = Coins();
  // This loop stops one video short; the last is watched separately because it unlocks the lion.
  for (int watched = 1; watched < needed; ++watched) {
    ASSERT_TRUE(Press("UnlockByAds"));
    ASSERT_TRUE(WatchAd());
    StepSeconds(1.5f);  // the next one loads
    EXPECT_EQ(TextOf("Amount"), std::to_string(watched) + " / " + std::to_string(needed));
    EXPECT_EQ(rt::Prefs::GetInt(Lion(i).AdsWatchedKey(), 0), watched);
    EXPECT_EQ(LvlText(), "Locked");
  }
  ASSERT_TRUE(Press("UnlockByAds"));
  ASSERT_TRUE(WatchAd());
  StepSeconds(1.5f);
  EXPECT_EQ(Lion(i).GetLevel(), 1);
  EXPECT_EQ(Coins(), coins);
  // Entry 8 counts unlocks, while entry 7 holds the level reached, here 1.
  EXPECT_EQ(AchCount(8), 1);
  EXPECT_EQ(AchCount(7), 1);
  EXPECT_EQ(Seen(), (Buttons{true, false, false, false, false, false}));
  EXPECT_EQ(LvlText(), "Lvl 1");
  const auto events = Events();
  ASSERT_GE(events.size(), 2u);
  // The unlock is reported before the level. Counting from the end skips events logged while the
  // menu opened.
  EXPECT_EQ(events[events.size() - 2], "Unlocked Lion : " + Lion(i).Name);
  EXPECT_EQ(events.back(), "Upgraded Lion to Lvl : 1");
}

TEST_F(LionScreenTest, AVideoStepOnlyCountsForALockedLionThatTakesVideos) {
  // An owned lion and a lion sold for coins: neither is unlocked or
  // upgraded by a video.
  Store(0, 3, 0);
  PlayerStatsDisplay& s = Open();
  SetCoins(5000);
  // Called directly, as if a video had just finished, so the step itself must check the shown
  // lion.
  s.AdSuccessful();
  EXPECT_EQ(Lion(0).GetLevel(), 3);
  const int coinsLion = FirstOf(game::PlayerUnlockType::Coins);
  while (s.CurrentLionIndex < coinsLion) s.nextPlayer();
  s.AdSuccessful();
  EXPECT_EQ(Lion(coinsLion).GetLevel(), 0);
  EXPECT_EQ(Coins(), 5000);
  // Not even a watched counter may be started for a lion sold for coins.
  EXPECT_FALSE(rt::Prefs::HasKey(Lion(coinsLion).AdsWatchedKey()));
}

TEST_F(LionScreenTest, UpgradingNeedsTheCardsAndTheCoins) {
  // The card goal doubles with each level, 10 at level 1 and 40 at level 3, and the price is 500
  // times the level. Health grows by a tenth a level: 100, 110, 121, with the next gain of 12.1
  // shown beside it. The refused rows are one card short.
  const struct {
    int level, cards, coins;
    bool offered;
    const char* health;  // base 100
    const char* price;
  } cases[] = {
      {1, 10, 500, true, "100 + 10", "500"},  {1, 9, 500, false, "100", "500"},
      {3, 40, 1500, true, "121 + 12.1", "1500"}, {3, 39, 1500, false, "121", "1500"},
  };
  for (const auto& c : cases) {
    SetUp();
    Store(0, c.level, c.cards);
    Open();
    SetCoins(c.coins);
    EXPECT_EQ(Shown("UpgBtn"), c.offered) << c.level << "/" << c.cards;
    EXPECT_EQ(TextOf("Health"), c.health);
    EXPECT_EQ(TextOf("UpgpriceText"), c.price);
    if (c.offered) {
      ASSERT_TRUE(Press("UpgBtn"));
      EXPECT_EQ(Lion(0).GetLevel(), c.level + 1);
      EXPECT_EQ(Coins(), 0);
      EXPECT_EQ(rt::Prefs::GetInt(Lion(0).CardQuantityKey(), 0), c.cards);  // cards are not spent
      EXPECT_EQ(Events().back(), "Upgraded Lion to Lvl : " + std::to_string(c.level + 1));
      EXPECT_EQ(AchCount(7), c.level + 1);
      EXPECT_FALSE(Shown("UpgBtn"));  // the next level wants twice the cards
    } else {
      // The button is hidden, so the operation is called directly to show that it checks the cards
      // itself.
      PlayerStatsDisplay::Instance->LionUpgrade();  // refused without the cards
      EXPECT_EQ(Lion(0).GetLevel(), c.level);
      EXPECT_EQ(Coins(), c.coins);
    }
    TearDown();
  }
}

TEST_F(LionScreenTest, AnUpgradeShortOfCoinsChangesNothing) {
  Store(0, 3, 40);
  Open();
  SetCoins(1499);
  // The button depends on the cards alone, so it can be pressed one coin short; the coins are
  // checked on the press.
  ASSERT_TRUE(Press("UpgBtn"));
  EXPECT_TRUE(Shown("NotEnoughCoins"));
  EXPECT_EQ(Lion(0).GetLevel(), 3);
  EXPECT_EQ(Coins(), 1499);
  EXPECT_FALSE(LoggedContaining(rt::LogKind::Event, "Upgraded Lion"));
}

TEST_F(LionScreenTest, TheLastUpgradeReachesTheMaximum) {
  // Level 8 is the last step: 10 doubled seven times is 1280 cards, and 8 times 500 is 4000 coins.
  Store(0, 8, 1280);
  Open();
  SetCoins(4000);
  ASSERT_TRUE(Press("UpgBtn"));
  EXPECT_EQ(Lion(0).GetLevel(), 9);
  // Entry 17 counts lions brought to the top level.
  EXPECT_EQ(AchCount(17), 1);
  EXPECT_EQ(TextOf("Cards"), "Max");
  EXPECT_FLOAT_EQ(Find("CardsBar")->GetComponent<rt::Image>()->fillAmount, 1);
  EXPECT_FALSE(Shown("UpgBtn"));
  EXPECT_EQ(LvlText(), "Lvl 9");
  // Cards are still stored, yet a further upgrade must not write a level 10.
  PlayerStatsDisplay::Instance->LionUpgrade();
  EXPECT_EQ(rt::Prefs::GetInt(Lion(0).LevelKey(), 0), 9);
}

TEST_F(LionScreenTest, SelectChoosesTheShownLionToPlay) {
  // A stored level of 1 is what makes lion 2 owned and so selectable.
  Store(2, 1, 0);
  Open(2);
  ASSERT_TRUE(Press("SelectButton"));
  EXPECT_EQ(rt::Prefs::GetInt("ActiveLionIndex", -1), 2);
  EXPECT_FALSE(Shown("SelectButton"));
  EXPECT_TRUE(Shown("InPlayMark"));
  ASSERT_TRUE(Press("NextCharBtn"));  // a locked lion cannot be chosen
  // Called directly because a locked lion has no select button; the earlier choice must survive.
  PlayerStatsDisplay::Instance->Sel();
  EXPECT_EQ(rt::Prefs::GetInt("ActiveLionIndex", -1), 2);
  // The mark belongs to the lion in play, so it goes away while another is shown.
  EXPECT_FALSE(Shown("InPlayMark"));
}

TEST_F(LionScreenTest, ThePreviewWearsTheShownLionsCoat) {
  Open();
  ASSERT_TRUE(Press("NextCharBtn"));
  auto* body = Find("Player")->GetComponent<game::CreatureLook>();
  // Lion 1 has no stored level here, so the preview dresses in its coat without the lion being
  // owned.
  EXPECT_EQ(body->material, Lion(1).LionMat);
  EXPECT_EQ(Find("Wings")->GetComponent<game::CreatureLook>()->material, Lion(1).WingsMat);
  EXPECT_EQ(Find("LionPic")->GetComponent<rt::Image>()->sprite, game::LionSprite(1));
}

}  // namespace
