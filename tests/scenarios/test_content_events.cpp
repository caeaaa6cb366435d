// Operations that no code of the game calls, only content events (a strike on
// a rabbit, a hunt stopped early, a full recovery): a script reaches them by
// `event OBJECT.OPERATION` in the real level.
#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;

TEST(ContentEvents, ARabbitKilledAHuntStoppedEarlyAndAFullRecoveryInLevelFive) {
  LevelRun run;
  Play(run, {"--career", "5", "--seconds", "40"},
       "at 2 every 0.25 press _Next_Skip for 3\n"
       "at 2 until /timer/running == true within 40\n"
       // A rabbit struck by a content event squeals once.
       "at 2.5 event Rabbit.Killed\n"
       "at 2.6 event Rabbit.Killed\n"
       // The hunt's search ended by its operation before the button's 9 s:
       // the hunt ends with its experience and the button starts to refill.
       "at 3 press Hunt\n"
       "at 3 expect /lion/isHunting == true\n"
       "at 6 event Lion.StopHunt\n"
       "at 6 expect /lion/isHunting == false\n"
       "at 7 expect /ui/buttons/Hunt/interactable == true\n"
       "at 7 expect /prefs/Xp == 1\n"
       "at 7 expect /camera/live == GroundCam\n"
       // Health brought back to its maximum.
       "at 8 event Lion.FullRecover\n"
       "at 8 dump DIR/recovered.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("SOUND play WabbitDeath"), 1);
  EXPECT_EQ(run.Count("nothing on"), 0) << run.out;
  EXPECT_EQ(run.Count("no active object named"), 0) << run.out;
  const rt::Json d = run.Dump("recovered.json");
  ASSERT_FALSE(d.is_discarded());
  EXPECT_EQ(d["lion"]["health"], d["lion"]["maxHealth"]);
}

}  // namespace
