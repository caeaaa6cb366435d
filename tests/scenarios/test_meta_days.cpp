// The meta-game across three starts of the game on one profile: what a day
// keeps (tasks, their progress, the day's chest, purchases) and what the next
// day's first start clears, with the clock set by --date.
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

}  // namespace
