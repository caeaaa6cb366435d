// Career level 1 played headless from the first OK to the completion panel,
// the way a player follows the hints: walk, strike, burn, eat, jump, fly and
// walk home.
#include <cmath>

#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;
using level_test::Pref;

// The scene object of that name, depth first (null if none).
const rt::Json* FindObject(const rt::Json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const rt::Json* found = FindObject(o["children"], name)) return found;
  }
  return nullptr;
}

const rt::Json* FindComponent(const rt::Json& dump, const std::string& object, const std::string& type) {
  const rt::Json* o = FindObject(dump["objects"], object);
  if (!o) return nullptr;
  for (const auto& c : (*o)["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The coin bag nearest the lion at the start (same seed, same bags).
bool NearestBag(const rt::Json& dump, float& x, float& z) {
  const auto& lion = dump["lion"]["position"];
  const float lx = lion[0].get<float>(), lz = lion[2].get<float>();
  float best = 1e9f;
  std::function<void(const rt::Json&)> walk = [&](const rt::Json& list) {
    for (const auto& o : list) {
      if (o.value("name", "") == "CoinBag" && o.value("active", false))
        for (const auto& c : o["components"])
          if (c.value("type", "") == "Transform") {
            const float bx = c["position"][0].get<float>(), bz = c["position"][2].get<float>();
            const float d = std::hypot(bx - lx, bz - lz);
            if (d < best) best = d, x = bx, z = bz;
          }
      if (o.contains("children")) walk(o["children"]);
    }
  };
  walk(dump["objects"]);
  return best < 1e8f;
}

std::string Num(float v) { return std::to_string(v); }

TEST(TutorialLevel, CareerLevelOneIsWalkedThroughToItsPanelOpensLevelTwoAndItsCoinBagsStayPicked) {
  // Where the bags lie in this run.
  LevelRun look;
  Play(look, {"--career", "1", "--seconds", "1"}, "at 0.5 dump DIR/look.json\n");
  ASSERT_EQ(look.status, 0) << look.out << look.err;
  float bagX = 0, bagZ = 0;
  ASSERT_TRUE(NearestBag(look.Dump("look.json"), bagX, bagZ));

  LevelRun run;
  Play(run, {"--career", "1", "--set-int", "lvlunlock=1", "--seconds", "400"},
       // The objective shows at once, with the joystick; nothing else is offered.
       "at 0.5 dump DIR/start.json\n"
       "at 0.5 expect /tutorial/shown contains ObjectivePanel\n"
       "at 0.5 expect /camera/live == GroundCam\n"
       "at 0.5 expect /ui/buttons/Attack/active == false\n"
       "at 0.5 expect /ui/buttons/ClawAttackButton/active == false\n"
       // A coin bag on the way: picked once, never back in the tutorial.
       "at 0.5 steer point " + Num(bagX) + " " + Num(bagZ) + "\n"
       "at 0.5 until /session/pickedCoins == 25 within 60\n"
       "at 0.5 steer off\n"
       "at 0.5 dump DIR/picked.json\n"
       "at 0.5 press ObjectivePanelOkButton\n"
       "at 0.5 expect /tutorial/shown contains JoystickIntroImage\n"
       "at 1 press JoystickIntroOkButton\n"
       "at 1 expect /tutorial/shown contains Trigger1st\n"
       "at 1 expect /tutorial/shown contains GoToCheckPoint\n"
       // The first check point, 22 m north of the den.
       "at 1.5 steer point -40 -8\n"
       "at 1.5 until /tutorial/shown contains ObjectivePanel within 60\n"
       "at 1.5 steer off\n"
       "at 1.5 dump DIR/checkpoint.json\n"
       "at 2 press ObjectivePanelOkButton\n"
       "at 2 expect /tutorial/shown contains AttackButtonIntroImage\n"
       "at 2.5 press AttakIntroImageOkButton\n"
       "at 2.5 expect /tutorial/goat/active == true\n"
       // Two claws bring the fire; claw and fire until the goat falls.
       "at 3 press ClawAttackButton\n"
       "at 3 expect /ui/buttons/FireButton/active == false\n"
       "at 4.1 press ClawAttackButton\n"
       "at 4.2 expect /ui/buttons/FireButton/active == true\n"
       "at 4.2 expect /ui/buttons/ClawAttackButton/interactable == false\n"
       "at 4.3 every 2.1 press FireButton for 30\n"
       "at 4.3 until /tutorial/goat/dead == true within 30\n"
       "at 4.3 dump DIR/goat.json\n"
       "at 4.5 press EatButton\n"
       "at 4.5 until /tutorial/shown contains JumpButton within 6\n"
       "at 4.5 expect /tutorial/goat/active == false\n"
       "at 4.5 press JumpButton\n"
       "at 4.5 until /tutorial/shown contains FlyButton within 4\n"
       "at 4.5 press FlyButton\n"
       "at 4.5 expect /tutorial/shown contains FlyTrigger1\n"
       // Up and over to the flight check point on the open plain.
       "at 5 steer point 0 30\n"
       "at 5 until /tutorial/shown contains ObjectivePanel within 60\n"
       "at 5 steer off\n"
       "at 5 dump DIR/flight.json\n"
       "at 5.5 press ObjectivePanelOkButton\n"
       "at 5.5 expect /tutorial/shown contains HomeTrigger\n"
       "at 5.5 expect /tutorial/ObjectiveIndex == 4\n"
       "at 6 press FlyButton\n"
       // Land and walk home to the den.
       "at 8 steer point -40 -30\n"
       "at 8 until /session/isCompleted == true within 90\n"
       "at 8 steer off\n"
       "at 8 dump DIR/home.json\n"
       "at 8 until /tutorial/shown contains TutorialCompletePanel within 7\n"
       "at 8 dump DIR/done.json\n"
       // NEXT tapped twice in one frame opens level 2, not the locked level 3.
       "at 8 press NextButton\n"
       "at 8 press NextButton\n"
       "at 8 expect /session/level == 2\n"
       "at 8 until /session/isCompleted == false within 10\n"
       "at 8 expect /session/level == 2\n"
       "at 8 expect /prefs/lvlunlock == 2\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const rt::Json start = run.Dump("start.json"), picked = run.Dump("picked.json");
  const rt::Json goat = run.Dump("goat.json"), home = run.Dump("home.json"), done = run.Dump("done.json");
  for (const rt::Json* d : {&start, &picked, &goat, &home, &done}) {
    ASSERT_FALSE(d->is_discarded());
    // No objective story, cut-scene or level timer in the tutorial.
    EXPECT_TRUE((*d)["objectives"].empty());
    EXPECT_EQ((*d)["timer"]["running"], false);
    for (const auto& p : (*d)["ui"]["panels"]) EXPECT_NE(p.get<std::string>(), "StoryTellPanel");
  }
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Career-level : 1"), 1);
  EXPECT_EQ(run.Count("EVENT GameOver"), 0);  // the tutorial logs no end event
  EXPECT_EQ(run.Count("SOUND play CheckPoint"), 3);  // two check points and home
  EXPECT_EQ(run.Count("SOUND play WinLevel"), 1);
  EXPECT_EQ(run.Count("press NextButton: not clickable"), 1);
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Career-level : 2"), 1);

  // The walk-through's end: level 2 open, the tutorial's own panel, not the result screens.
  EXPECT_EQ(Pref(start, "lvlunlock"), 1);
  EXPECT_EQ(Pref(done, "lvlunlock"), 2);
  EXPECT_EQ(done["tutorial"]["ObjectiveIndex"], 4);
  EXPECT_EQ(done["tutorial"]["Pressed"], 2);
  EXPECT_EQ(done["tutorial"]["Flyied"], true);
  EXPECT_EQ(done["camera"]["live"], "BlendWinCam");
  for (const auto& p : done["ui"]["panels"]) {
    EXPECT_NE(p.get<std::string>(), "LevelCompletePanel");
    EXPECT_NE(p.get<std::string>(), "LevelFailedPanel");
  }
  // The completion panel comes 5 s after home.
  EXPECT_NEAR(done["time"].get<double>() - home["time"].get<double>(), 5.0, 0.1);
  // The goat counted as a kill for the day's task and achievements, not for the level.
  EXPECT_EQ(goat["session"]["enemyKilled"], 0);

  // The picked bag never came back, though far more than its 14 s went by.
  const rt::Json* before = FindComponent(picked, "CoinsSpawner", "CoinsSpawner");
  const rt::Json* after = FindComponent(done, "CoinsSpawner", "CoinsSpawner");
  ASSERT_TRUE(before && after);
  EXPECT_GT(done["time"].get<double>() - picked["time"].get<double>(), 30.0);
  EXPECT_EQ((*after)["bags"], (*before)["bags"]);
  EXPECT_LE((*after)["shown"].get<int>(), (*before)["shown"].get<int>());
  EXPECT_EQ(done["session"]["pickedCoins"].get<int>() / 25 + (*after)["shown"].get<int>(), (*before)["bags"].get<int>());
}

}  // namespace
