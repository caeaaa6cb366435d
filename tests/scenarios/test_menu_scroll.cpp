// The menus' lists dragged by a finger, headless through the same pointer
// routing as the client's: a drag that starts on a button scrolls (where
// the list is longer than its window) and never presses it; a tap still does.
#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;

// The vertical position (1 top, 0 end) of the list at that path of object names.
double ListPosition(const rt::Json& dump, const std::vector<std::string>& path) {
  const rt::Json* level = &dump["objects"];
  const rt::Json* found = nullptr;
  for (const std::string& name : path) {
    found = nullptr;
    for (const rt::Json& o : *level)
      if (o["name"] == name) {
        found = &o;
        break;
      }
    if (!found) return -1;
    level = &(*found)["children"];
  }
  for (const rt::Json& c : (*found)["components"])
    if (c["type"] == "ScrollView") return c["normalizedPosition"][1].get<double>();
  return -1;
}

struct ListCase {
  const char* what;
  std::vector<std::string> args;
  const char* open;                // the script that shows the list
  std::vector<std::string> list;   // path to its scroll view
  const char* button;              // a button in the list whose press changes the profile
  bool longerThanItsWindow;
};

TEST(MenuScroll, DragsScrollTheListsAndPressNothingTapsStillPress) {
  const ListCase cases[] = {
      {"achievements", {"--set-int", "AchievementFirst BloodCrntAmount=12"}, "at 0.5 press AchievementsBtn\n",
       {"MainMenuUI", "AchievementDisplay", "Scroll"}, "ClaimBtn", true},
      {"daily tasks",
       {"--set-string", "DailyTaskLastTasksTime=2026/06/01", "--set-string",
        "DailyTaskActiveTasks=Hunting Grounds|Long Walk|Market Day", "--set-int",
        "DailyTaskHunting GroundsCrntAmount=40"},
       "at 0.5 press DailyTasksBtn\n", {"MainMenuUI", "DailyTaskDisplay", "Scroll"}, "ClaimBtn", false},
      {"shop", {"--set-int", "Gems=500"}, "at 0.5 press ShopBtn\n",
       {"MainMenuUI", "ShopDisplay", "ChestsPage", "Scroll"}, "BuyBtn", false},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--scene", "1", "--set-int", "firstTime=2", "--date", "2026-06-01T10:00:00"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::string b = c.button;
    LevelRun run;
    Play(run, args,
         std::string(c.open) +
             "at 0.6 dump DIR/before.json\n"
             // A slow drag from the button, held still at the end.
             "at 0.7 drag " + b + " by 0 300 over 0.5\n"
             "at 1.3 dump DIR/dragged.json\n"
             // A flick glides on; the script waits for it to settle.
             "at 1.4 drag Scroll by 0 500 over 0.1\n"
             "at 1.6 dump DIR/gliding.json\n"
             "at 3.5 dump DIR/flicked.json\n"
             // Back to the top, past it, then a plain tap.
             "at 3.6 drag Scroll by 0 -9000 over 0.3\n"
             "at 5.5 dump DIR/top.json\n"
             "at 5.6 tap " + b + "\n"
             "at 5.8 dump DIR/tapped.json\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const rt::Json before = run.Dump("before.json"), dragged = run.Dump("dragged.json"),
                   gliding = run.Dump("gliding.json"), flicked = run.Dump("flicked.json"), top = run.Dump("top.json"),
                   tapped = run.Dump("tapped.json");
    ASSERT_DOUBLE_EQ(ListPosition(before, c.list), 1.0);
    // Nothing was pressed: the profile is as it was.
    EXPECT_EQ(flicked["prefs"], before["prefs"]);
    EXPECT_EQ(top["prefs"], before["prefs"]);
    EXPECT_NE(tapped["prefs"], before["prefs"]);  // the tap pressed it
    if (c.longerThanItsWindow) {
      EXPECT_LT(ListPosition(dragged, c.list), 1.0);
      EXPECT_LT(ListPosition(gliding, c.list), ListPosition(dragged, c.list));
      EXPECT_LT(ListPosition(flicked, c.list), ListPosition(gliding, c.list));  // it glided on
      EXPECT_GE(ListPosition(flicked, c.list), 0.0);
    } else {
      EXPECT_DOUBLE_EQ(ListPosition(flicked, c.list), 1.0);  // it all shows: nothing to move
    }
    EXPECT_DOUBLE_EQ(ListPosition(top, c.list), 1.0);  // held at the top
    EXPECT_EQ(run.Count("WARN drag"), 0) << run.out;
    EXPECT_EQ(run.Count("WARN tap"), 0) << run.out;
  }
}

}  // namespace
