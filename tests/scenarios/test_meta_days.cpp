// The meta-game played through the runner: what a day keeps (tasks, their
// progress, the day's chest, purchases) and what the next day's first start
// clears, with the clock set by --date; balances given before the first start.
#include <string>

#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;
using level_test::Pref;

// The day's task of the given kind in the runner's profile section.
const rt::Json* TaskOfKind(const rt::Json& dump, const std::string& kind) {
  for (const rt::Json& t : dump["profile"]["tasks"])
    if (t["TaskType"].get<std::string>() == kind) return &t;
  return nullptr;
}

bool HasPref(const rt::Json& dump, const std::string& key) { return dump["prefs"].contains(key); }

TEST(MetaDays, ADayKeepsItsTasksAndMarksAndTheNextDayStartsAfresh) {
  LeafTempDir profile;
  const std::string dir = profile.Path().string();

  // Day one: a free video pays 1000 coins and counts for the day's video
  // task; the shop's free chest is opened and claimed.
  LevelRun first;
  Play(first, {"--scene", "1", "--profile", dir, "--date", "2026-12-25T10:00:00", "--set-int", "firstTime=2"},
       "at 1 press ShowRewardedAd\n"
       "at 18 press ShopBtn\n"
       "at 18.5 press OpenBtn\n"   // the free chest slot
       "at 19 press OpenBtn\n"     // the chest panel
       "at 19.5 press ClaimBtn\n"
       "at 20 dump DIR/day1.json\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_EQ(first.Count("WARN press"), 0) << first.out;
  const rt::Json d1 = first.Dump("day1.json");
  EXPECT_EQ(d1["prefs"]["DailyTaskLastTasksTime"].get<std::string>(), "2026/12/25");
  EXPECT_EQ(d1["prefs"]["ShopRefreshDate"].get<std::string>(), "2026/12/25");
  EXPECT_EQ(Pref(d1, "Coins"), 1500);
  EXPECT_GE(Pref(d1, "Xp"), 1);  // opening a chest at level 0, and what the card gave
  EXPECT_EQ(d1["prefs"]["ShopCardTime0"].get<std::string>().rfind("2026/12/25 10:00", 0), 0u);
  const rt::Json* video = TaskOfKind(d1, "WatchAd");
  ASSERT_NE(video, nullptr) << "the day's draw is fixed by the date and holds a video task";
  const std::string videoTask = (*video)["Name"].get<std::string>();
  EXPECT_EQ((*video)["CrntAmount"].get<int>(), 1);
  const rt::Json tasks1 = d1["profile"]["tasks"];

  // Later the same day: nothing is drawn again; progress, the day's chest and
  // a purchase stay as they were.
  LevelRun second;
  Play(second,
       {"--scene", "1", "--profile", dir, "--date", "2026-12-25T23:00:00", "--set-int", "DailyTaskChestisClaimed=1",
        "--set-int", "ShopCardBought5=1"},
       "at 1 dump DIR/day1b.json\n");
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  const rt::Json d2 = second.Dump("day1b.json");
  EXPECT_EQ(d2["profile"]["tasks"], tasks1);
  EXPECT_EQ(Pref(d2, "DailyTaskChestisClaimed"), 1);
  EXPECT_TRUE(HasPref(d2, "ShopCardBought5"));
  EXPECT_EQ(d2["prefs"]["DailyTaskLastTasksTime"].get<std::string>(), "2026/12/25");

  // The next morning: new tasks from nothing, the chest offered again, the
  // day's purchase marks gone; balances, experience and the free chest's
  // stamp carry over, and its four hours are long past.
  LevelRun third;
  Play(third, {"--scene", "1", "--profile", dir, "--date", "2026-12-26T00:30:00"},
       "at 0.5 press ShopBtn\n"
       "at 1 dump DIR/day2.json\n");
  ASSERT_EQ(third.status, 0) << third.out << third.err;
  const rt::Json d3 = third.Dump("day2.json");
  EXPECT_EQ(d3["prefs"]["DailyTaskLastTasksTime"].get<std::string>(), "2026/12/26");
  EXPECT_EQ(d3["prefs"]["ShopRefreshDate"].get<std::string>(), "2026/12/26");
  EXPECT_EQ(Pref(d3, "DailyTaskChestisClaimed"), 0);
  EXPECT_FALSE(HasPref(d3, "ShopCardBought5"));
  EXPECT_FALSE(HasPref(d3, "DailyTask" + videoTask + "CrntAmount"));
  for (const rt::Json& t : d3["profile"]["tasks"]) {
    EXPECT_EQ(t["CrntAmount"].get<int>(), 0) << t["Name"];
    EXPECT_FALSE(t["claimed"].get<bool>()) << t["Name"];
  }
  EXPECT_EQ(Pref(d3, "Coins"), 1500);
  EXPECT_EQ(Pref(d3, "Xp"), Pref(d1, "Xp"));
  EXPECT_EQ(d3["prefs"]["ShopCardTime0"], d1["prefs"]["ShopCardTime0"]);
  EXPECT_GE(third.Count("WARN ChestAvailable"), 1) << third.out;
}

// A balance given on the command line is the player's from the first start:
// the gem offer priced 500 coins is refused with 499 and bought with 500.
TEST(MetaDays, AGemOfferIsRefusedOneCoinShortAndBoughtWithTheExactPrice) {
  struct Case {
    int coins;
    bool bought;
  };
  for (const Case& c : {Case{499, false}, Case{500, true}}) {
    SCOPED_TRACE(c.coins);
    LevelRun run;
    Play(run,
         {"--scene", "1", "--date", "2026-12-25T10:00:00", "--set-int", "firstTime=2", "--set-int",
          "Coins=" + std::to_string(c.coins)},
         "at 0.5 press ShopBtn\n"
         "at 0.6 press GemsTab\n"
         "at 0.7 expect /shop/shopPages/2/Cards/1/Price == 500\n"
         "at 0.7 expect /shop/shopPages/2/Cards/1/cardUnlockType == Coins\n"
         "at 0.8 press BuyBtn\n"  // the page's first offer for sale
         "at 1 dump DIR/shop.json\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.Count("WARN press"), 0) << run.out;
    const rt::Json d = run.Dump("shop.json");
    EXPECT_EQ(Pref(d, "Coins"), c.bought ? 0 : c.coins);
    EXPECT_EQ(HasPref(d, "ShopCardBought9"), c.bought);
    // The not-enough-coins notice is up exactly when the purchase was refused.
    EXPECT_EQ(d["ui"]["buttons"]["CloseNotEnoughCoins"]["active"].get<bool>(), !c.bought);
  }
}

}  // namespace
