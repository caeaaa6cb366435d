// Career level 5 from its first story line to its result panel, and the ways
// out of a level, played by scripts through savanna-sim.
#include "level_fixture.h"

namespace {

using level_test::Play;
using level_test::Pref;
using level_test::LevelRun;

// Reads the story as a player does: the button every quarter second.
constexpr const char* kReadStory = "every 0.25 press _Next_Skip for 3\n";

// Two dumps frame the introduction: start.json at 0.2 s, with the story up, the clock standing at
// 01 : 00 and the Attack button inactive, and play.json, taken once the timer runs. The repeated
// presses have to get through the story early enough for the shots to end within the 40 seconds
// the until allows.
TEST(LevelCareer, LevelFiveStartsOnTheGroundWithTheStoryAndItsIntroductionGivesControlAfterTwelveSeconds) {
  LevelRun run;
  Play(run, {"--career", "5"},
       std::string("at 0.2 dump DIR/start.json\n"
                   "at 0.2 expect /camera/live == StoryTellCam\n"
                   "at 0.2 expect /ui/panels contains StoryTellPanel\n"
                   "at 0.2 expect /timer/running == false\n"
                   "at 0.2 expect /timer/text == \"01 : 00\"\n"
                   "at 0.2 expect /ui/buttons/Attack/active == false\n"
                   "at 2 ") + kReadStory +
           "at 2 until /timer/running == true within 40\n"
           "at 2 dump DIR/play.json\n"
           "at 2 expect /ui/buttons/Attack/active == true\n"
           "at 2 expect /camera/live == GroundCam\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Career-level : 5"), 1);

  const rt::Json start = run.Dump("start.json");
  ASSERT_FALSE(start.is_discarded());
  // Indexes 0 and 2 are the two ground axes; the height, at index 1, is not compared.
  const auto& lion = start["lion"]["position"];
  EXPECT_NEAR(lion[0].get<float>(), 0, 0.3f);  // under the level's spawn point
  EXPECT_NEAR(lion[2].get<float>(), 0, 0.3f);

  // The kill objective lists two hyenas: three shots of 4 s.
  const double intro = run.TimeOf("INFO StartKillObjStartCutSceneCO");
  ASSERT_GT(intro, 0);
  // play.json is dumped right after the until on the running timer, so its time stands for the
  // moment control is given. An introduction that begins at 3.0 s must give a dump time of 15.0 s,
  // within 0.05.
  EXPECT_NEAR(run.Dump("play.json")["time"].get<double>() - intro, 12.0, 0.05);
}

// Four dumps are compared: start.json for the balance before anything is earned, won.json when the
// session completes, panel.json when the result panel shows and next.json in level 6. An until
// holds back the lines after it, so lines that share "at 1" still depend on their order.
TEST(LevelCareer, AKillThenADestinationWinsLevelFiveWithItsRewardAndTheNextLevelFollows) {
  LevelRun run;
  // The bot plays the level (its clock is a minute); the script watches.
  Play(run, {"--career", "5", "--set-int", "lvlunlock=5", "--autoplay"},
       "at 1 dump DIR/start.json\n"
       "at 1 until /objectives/index == 1 within 150\n"
       "at 1 expect /session/enemyKilled >= 2\n"
       "at 1 expect /objectives/type == DestinationObj\n"
       "at 1 until /session/isCompleted == true within 150\n"
       "at 1 dump DIR/won.json\n"
       // The first leap unlocks an achievement: its news comes first.
       "at 1 every 0.5 press OK for 12\n"
       "at 1 until /ui/panels contains LevelCompletePanel within 20\n"
       "at 1 dump DIR/panel.json\n"
       "at 1 press NextLevelButton\n"
       "at 1 until /session/level == 6 within 5\n"
       "at 1 until /objects/0 != null within 5\n"
       // The interstitial holds the next level until it is closed.
       "at 6.2 press AdClose\n"
       "at 8 dump DIR/next.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const rt::Json won = run.Dump("won.json");
  const rt::Json panel = run.Dump("panel.json");
  ASSERT_FALSE(won.is_discarded() || panel.is_discarded());

  const double end = run.TimeOf("EVENT GameOver Mode-Career-level:5");
  ASSERT_GT(end, 0);
  // The OK presses go on for 12 s from the win, which outlasts this wait, so the achievement's
  // notice is dismissed before the panel is due.
  EXPECT_NEAR(panel["time"].get<double>() - end, 9.5, 0.05);  // 0.5 + 5 + 4 s

  const int kills = won["session"]["enemyKilled"].get<int>();
  // The cast drops the fraction: with two kills and 31.8 s left the reward is 100 + 50 + 31 = 181.
  const int secondsLeft = static_cast<int>(won["timer"]["remaining"].get<float>());
  const int reward = kills * 50 + 5 * 10 + secondsLeft;  // player level 0: multiplier 1
  // Both balances are read from the profile, so this proves the coins were paid by the time the
  // panel shows, while the next check covers the figure printed on it.
  EXPECT_EQ(Pref(panel, "Coins") - Pref(run.Dump("start.json"), "Coins"), reward);
  EXPECT_EQ(panel["ui"]["texts"]["TotalRewardText"].get<std::string>(), std::to_string(reward));
  // The exact gain is left open; the check is that experience does not drop between the win and
  // the panel.
  EXPECT_GE(Pref(panel, "Xp") - Pref(won, "Xp"), 0);
  EXPECT_EQ(Pref(panel, "lvlunlock"), 6);
  // The text stops before the mode, so a game over logged for another mode or level would raise
  // the count too.
  EXPECT_EQ(run.Count("EVENT GameOver"), 1);
  EXPECT_EQ(run.Count("SOUND play WinLevel"), 1);

  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Career-level : 6"), 1);
  const rt::Json next = run.Dump("next.json");
  EXPECT_EQ(next["scene"].get<int>(), 2);
  // Compared again after level 6 has started: a second raise during the change of level would give
  // 7.
  EXPECT_EQ(Pref(next, "lvlunlock"), 6);  // raised once
}

// The loss is forced by an event as soon as control is given, before the lion can kill, which
// keeps the reward at 0. The failed panel must then hide its video button and still offer the
// restart.
TEST(LevelCareer, ALossWithNothingEarnedOffersNoVideoToRaiseIt) {
  LevelRun run;
  Play(run, {"--career", "2", "--set-int", "lvlunlock=2"},
       std::string("at 2 ") + kReadStory +
           "at 2 until /timer/running == true within 40\n"
           "at 2 event GameManager.GameOverLost\n"
           "at 2 until /ui/panels contains LevelFailedPanel within 20\n"
           "at 2 expect /ui/texts/LevelFailRewardText == 0\n"
           "at 2 expect /ui/buttons/ShowRewardedAd/active == false\n"
           "at 2 expect /ui/buttons/RestartButton/active == true\n");
  // The checks of this test sit in the script, so the exit status carries their result.
  ASSERT_EQ(run.status, 0) << run.out << run.err;
}

// At 10 frames a second a frame lasts 0.1 s. The script first catches the clock reading 00 : 00
// with the session still open, then waits for it to close, so a level that ended before zero was
// displayed would fail.
TEST(LevelCareer, TimeRunningOutLosesTheLevelOneFrameAfterZero) {
  LevelRun run;
  // Level 3 has no animal that bites a lion standing still.
  Play(run, {"--career", "3", "--fps", "10"},
       std::string("at 2 ") + kReadStory +
           "at 2 until /timer/running == true within 40\n"
           "at 2 until /timer/text == \"00 : 00\" within 300\n"
           "at 2 expect /session/isCompleted == false\n"
           "at 2 until /session/isCompleted == true within 1\n"
           "at 2 expect /timer/remaining == 0\n"
           "at 2 until /ui/panels contains LevelFailedPanel within 10\n"
           "at 2 dump DIR/lost.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("EVENT GameOver Mode-Career-level:3"), 1);
  const double end = run.TimeOf("EVENT GameOver Mode-Career-level:3");
  // The tolerance is wider than the 0.05 used elsewhere because the panel can be noticed no more
  // finely than a 0.1 s frame.
  EXPECT_NEAR(run.Dump("lost.json")["time"].get<double>() - end, 5.0, 0.15);
  EXPECT_EQ(run.Count("SOUND stop GamePlay"), 1);
}

// Fire is pressed one second before the pause, so its cooldown is still under way when time stops.
// The dumps at 5 and 9 lie inside the pause and must agree; the one at 11.5 shows the game moving
// again.
TEST(LevelCareer, PauseFreezesTheTimerTheCooldownAndTheRoutinesAndResumeGoesOn) {
  LevelRun run;
  Play(run, {"--career", "5"},
       std::string("at 0.5 ") + kReadStory +
           "at 0.5 until /timer/running == true within 40\n"
           "at 4 press Fire\n"
           "at 5 press PauseButton\n"
           "at 5 expect /timeScale == 0\n"
           "at 5 expect /ui/panels contains PausePanel\n"
           "at 5 dump DIR/paused.json\n"
           "at 9 dump DIR/still.json\n"
           "at 9 press ResumeButton\n"
           "at 9 expect /timeScale == 1\n"
           "at 11.5 dump DIR/resumed.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const rt::Json paused = run.Dump("paused.json"), still = run.Dump("still.json"),
                 resumed = run.Dump("resumed.json");
  // Compared exactly, without a tolerance, because a frozen timer may not drift at all in the four
  // seconds.
  EXPECT_EQ(paused["timer"]["remaining"], still["timer"]["remaining"]);
  EXPECT_EQ(paused["ui"]["buttons"]["Fire"]["fill"], still["ui"]["buttons"]["Fire"]["fill"]);
  EXPECT_EQ(still["ui"]["buttons"]["Fire"]["interactable"].get<bool>(), false);
  // Of the 6.5 s between the dumps, 4 are paused, so the timer may lose just the 2.5 s from 9 to
  // 11.5.
  EXPECT_NEAR(paused["timer"]["remaining"].get<float>() - resumed["timer"]["remaining"].get<float>(), 2.5f, 0.05f);
  EXPECT_EQ(resumed["ui"]["buttons"]["Fire"]["interactable"].get<bool>(), true);  // 2 s + 1 s after the press
}

// Pause, and later the interstitial, set the time scale to 0, so both ways out are checked for its
// return to 1; a level or menu loaded with it still at 0 would stand still.
TEST(LevelCareer, HomeLoadsTheMenuAndRestartTheSameLevel) {
  LevelRun run;
  Play(run, {"--career", "7"},
       "at 1 press PauseButton\n"
       "at 1.5 press RestartButton\n"
       "at 1.5 until /scene == 2 within 1\n"
       // The interstitial holds the restarted level until it is closed.
       "at 3 expect /ui/panels contains AdInterstitialPanel\n"
       "at 3 expect /timeScale == 0\n"
       "at 6.6 press AdClose\n"
       "at 7 expect /session/level == 7\n"
       "at 7 expect /timeScale == 1\n"
       "at 7.5 press PauseButton\n"
       "at 8 press HomeButton\n"
       "at 8 until /scene == 1 within 2\n"
       "at 9 expect /timeScale == 1\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // One start is the launch itself and the other the restart; going home must not add a third.
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Career-level : 7"), 2);
  EXPECT_EQ(run.Count("SCENE 1"), 1);
  EXPECT_GE(run.Count("SOUND play MainMenu"), 1);
}

}  // namespace
