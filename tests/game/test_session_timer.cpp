// The level timer: its text, when it runs and how it loses the level.
#include "SessionFixture.h"
#include "session/TimeManager.h"
#include "ui/Text.h"

namespace {

using game::TimeManager;

// Conversion drops the fraction instead of rounding: 0.99 s still reads "00 : 00" and 599.9 s
// reads "09 : 59". Minutes are padded to two digits but not cut off or carried into hours, so 6000
// s gives "100 : 00".
TEST(TimeManagerText, MinutesAndSecondsWithASpaceEachSideOfTheColon) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0, "00 : 00"},     {0.99f, "00 : 00"}, {9, "00 : 09"},     {65, "01 : 05"},   {90, "01 : 30"},
      {599.9f, "09 : 59"}, {600, "10 : 00"},  {754, "12 : 34"},   {6000, "100 : 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeManager::ConvertTime(c.seconds), c.text) << c.seconds;
}

class TimerTest : public SessionTest {
 protected:
  TimeManager* MakeTimer() {
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create("TimeManager");
    auto* tm = o->AddComponent<TimeManager>();
    auto* ui = rt::SceneObject::Create("TimerUI");
    tm->TimerUI = ui;
    tm->TimerText = rt::SceneObject::Create("TimerText", ui)->AddComponent<rt::Text>();
    return tm;
  }
};

TEST_F(TimerTest, ShowsTheLimitAndStandsStillUntilStarted) {
  TimeManager* tm = MakeTimer();
  Frames(1);
  EXPECT_FALSE(tm->TimerUI->activeSelf());
  tm->SetTotalTime(90);
  EXPECT_TRUE(tm->TimerUI->activeSelf());
  Seconds(5);
  EXPECT_EQ(tm->TimerText->text, "01 : 30");
  EXPECT_FLOAT_EQ(tm->RemainingTime, 90);
  // Setting the limit alone does not start the countdown, as the 5 s above left all 90 s in place.
  // With the flag set, 1.5 s of play leaves 88.5 s, shown as "01 : 28".
  tm->IstimeStart = true;
  Seconds(1.5f);
  EXPECT_EQ(tm->TimerText->text, "01 : 28");
  rt::Time::SetTimeScale(0);  // paused: no scaled time passes
  Seconds(3);
  EXPECT_EQ(tm->TimerText->text, "01 : 28");
}

TEST_F(TimerTest, RunsOutOneFrameAfterShowingZero) {
  TimeManager* tm = MakeTimer();
  Frames(1);
  tm->SetTotalTime(2);
  tm->IstimeStart = true;
  // Because the text drops fractions, zeros appear while part of a second is still left. The next
  // frame then sets RemainingTime to 0 and clears the flag.
  ASSERT_TRUE(RunUntil([&] { return tm->TimerText->text == "00 : 00"; }, 3));
  EXPECT_TRUE(tm->IstimeStart);
  EXPECT_GT(tm->RemainingTime, 0);
  Frames(1);
  EXPECT_FALSE(tm->IstimeStart);
  EXPECT_EQ(tm->RemainingTime, 0);  // exactly: the result screens tell a time-out by it
}

TEST_F(SessionTest, TimeRunningOutLosesTheCareerLevelWithThe50PerKillReward) {
  rt::Prefs::SetInt("XpLvl", 1);
  StartCareer(5);
  Frames(3);
  auto* tm = TimeManager::Instance;
  auto* ui = game::GameUIManager::Instance;
  // Set before time runs out, since the reward is worked out from it: 2 kills x 50 x multiplier 2
  // = 200.
  game::GameManager::Instance->EnemyKilled = 2;
  const int coins = rt::Prefs::GetInt("Coins", 0);
  tm->RemainingTime = 1.5f;
  tm->IstimeStart = true;
  ASSERT_TRUE(RunUntil([] { return game::GameManager::IsCompleted; }, 3));
  EXPECT_FALSE(ui->win);
  Frames(1);
  // Player level 1: multiplier 2, so 2 kills pay 200 at once.
  EXPECT_EQ(rt::Prefs::GetInt("Coins", 0), coins + 200);
  EXPECT_EQ(ui->LevelFailRewardText->text, "200");
  EXPECT_EQ(Count(rt::LogKind::Sound, "stop GamePlay"), 1);
  // The coins are paid within a frame of the loss, but the panel follows about five seconds later.
  Seconds(4.9f);
  EXPECT_FALSE(ui->PanelShown(game::GameUIManager::_panelType::LevelFailedPanel));
  Seconds(0.2f);
  EXPECT_TRUE(ui->PanelShown(game::GameUIManager::_panelType::LevelFailedPanel));
}

}  // namespace
