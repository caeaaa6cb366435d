// The result sequences, the reward raise and leaving the level.
#include "SessionFixture.h"
#include "menus/AudioManager.h"
#include "menus/MenuContent.h"
#include "ui/Image.h"
#include "profile/PlayerDataScript.h"
#include "session/TimeManager.h"
#include "ui/Text.h"

namespace {

using game::GameManager;
using game::GameUIManager;
using P = game::GameUIManager::_panelType;

// Ends a running level with chosen kills and time, then checks the result sequence as the seconds
// pass. Coins and unlocks are read from the stored profile, so they show what was really paid and
// not just what a panel says.
class ResultTest : public SessionTest {
 protected:
  void EndLevel(bool win, int kills, float secondsLeft) {
    // Lets the level run a few frames first, then sets kills and time directly before GameOver, so
    // that play cannot change them in between.
    Frames(3);
    GameManager::Instance->EnemyKilled = kills;
    game::TimeManager::Instance->RemainingTime = secondsLeft;
    GameManager::Instance->GameOver(win);
    // Taken from the level that has just ended; it is null before the first EndLevel.
    ui = GameUIManager::Instance;
  }
  int Coins() const { return rt::Prefs::GetInt("Coins", 0); }
  GameUIManager* ui = nullptr;
};

TEST_F(ResultTest, FreeModeEndsYouDiedWithTimeLeftAndPaysTheMultipliedReward) {
  rt::Prefs::SetInt("XpLvl", 2);
  rt::Prefs::SetInt("Xp", 10);
  StartFree();
  const int coins = Coins();
  EndLevel(false, 4, 37.2f);
  EXPECT_EQ(rt::Prefs::GetInt("Xp", 0), 16);  // 2 x multiplier 3
  Seconds(1.05f);
  EXPECT_EQ(ui->LevelCompleteText->text, "YOU DIED");
  // This brings the time to 5.95 s, just before the panel. The next 0.1 s crosses 6 s, where the
  // panel opens and the coins are paid together.
  Seconds(4.9f);
  EXPECT_FALSE(ui->PanelShown(P::FreeModeCompletePanel));
  EXPECT_EQ(Coins(), coins);
  Seconds(0.1f);
  EXPECT_TRUE(ui->PanelShown(P::FreeModeCompletePanel));
  // Four kills at 50 coins make the 200.
  EXPECT_EQ(ui->FreeMTotalReward->text, "700");  // 200 x 3 + 100
  EXPECT_EQ(Coins(), coins + 700);
  EXPECT_EQ(Count(rt::LogKind::Event, "GameOver Mode-Free "), 1);
}

// The raise pays the kills' coins and triples them for a next raise; the
// panel shows what the level paid in all, never less than before.
TEST_F(ResultTest, FreeModeTimedOutSaysTimesUpAndTheRaiseAddsToTheShownTotal) {
  StartFree();
  const int coins = Coins();
  // No time left is what turns the title from "YOU DIED" into "TIME'S UP", though the level is
  // lost either way.
  EndLevel(false, 4, 0);
  Seconds(6.1f);
  EXPECT_EQ(ui->LevelCompleteText->text, "TIME'S UP");
  EXPECT_EQ(Coins(), coins + 300);  // 200 x 1 + 100
  // The first raise pays the 200 for the kills and triples it, so the second pays 600: 300, then
  // 500, then 1100 in all.
  ui->Reward2x();
  Seconds(1.05f);
  EXPECT_EQ(Coins(), coins + 300 + 200);
  // The three panels share one total, so each text must show it, whichever panel is open.
  for (auto* t : {ui->TotalRewardText.get(), ui->LevelFailRewardText.get(), ui->FreeMTotalReward.get()})
    EXPECT_EQ(t->text, "500");
  ui->Reward2x();
  Seconds(1.05f);
  EXPECT_EQ(Coins(), coins + 300 + 200 + 600);
  EXPECT_EQ(ui->FreeMTotalReward->text, "1100");
}

TEST_F(ResultTest, AReplayedLevelPaysTheSameButUnlocksNothing) {
  // Level 9 is already open, which makes a win on level 5 a replay.
  rt::Prefs::SetInt("lvlunlock", 9);
  StartCareer(5);
  const int coins = Coins();
  EndLevel(true, 3, 42.9f);
  Seconds(5.55f);
  // The 42.9 s left count as 42 whole seconds.
  EXPECT_EQ(Coins(), coins + 242);  // 150 + 5 x 10 + 42
  EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), 9);
}

TEST_F(ResultTest, FirstClearsOfLevelsTwoEightAndFourteenRaiseTheirLion) {
  const struct {
    int level;
    // An index into the roster; -1 matches none, so the level 5 row expects every lion to stay as
    // it was.
    int lion;
  } cases[] = {{2, 1}, {8, 4}, {14, 7}, {5, -1}};
  for (const auto& c : cases) {
    // Each row needs a fresh profile and level, so the fixture is set up and taken down inside the
    // loop. The framework does the same around the test, so both methods have to stand being run
    // twice in a row.
    SetUp();
    rt::Prefs::SetInt("lvlunlock", c.level);
    StartCareer(c.level);
    const auto& roster = game::PlayerDataScript::Get();
    // The levels are copied because roster is a reference and would show the raised ones after the
    // win.
    std::vector<int> before;
    for (const auto& p : roster.Players) before.push_back(p.GetLevel());
    EndLevel(true, 1, 10);
    Seconds(5.6f);
    EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), c.level + 1) << c.level;
    for (size_t i = 0; i < roster.Players.size(); ++i) {
      const int raised = static_cast<int>(i) == c.lion ? 1 : 0;
      EXPECT_EQ(roster.Players[i].GetLevel(), before[i] + raised) << "level " << c.level << " lion " << i;
    }
    TearDown();
  }
}

TEST_F(ResultTest, TheResultAndPausePanelsShowThePlayersAvatarAndName) {
  rt::Prefs::SetInt("SelectedAvatar", 2);
  rt::Prefs::SetString("PlayerName", "Zuri");
  const std::string avatar = game::MenuContent::Get().Avatars.at(2);
  // The avatar shown under a panel, "" when none is shown.
  auto shown = [](P panel) {
    // Looks for an image that is active together with all its parents, so an avatar under a closed
    // panel gives "".
    rt::SceneObject* p = GameUIManager::Instance->PanelObject(panel);
    std::vector<rt::Image*> images;
    p->GetComponentsInChildren(images);
    for (rt::Image* i : images)
      if (i->gameObject().name == "PlayerAvatar" && i->gameObject().activeInHierarchy()) return i->sprite;
    return std::string();
  };
  struct Case {
    bool win;
    P panel;
  } cases[] = {{true, P::LevelCompletePanel}, {false, P::LevelFailedPanel}};
  for (const Case& c : cases) {
    // Tears down first, since the framework has already set the fixture up. That also clears the
    // profile, so the avatar and the name are stored again before the level starts.
    TearDown();
    SetUp();
    rt::Prefs::SetInt("SelectedAvatar", 2);
    rt::Prefs::SetString("PlayerName", "Zuri");
    StartCareer(5);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_EQ(shown(P::PausePanel), avatar);
    ASSERT_TRUE(Press("ResumeButton"));
    EndLevel(c.win, 1, 30);
    // Long enough for the win and the loss sequence alike to reach their panel.
    Seconds(9.6f);
    ASSERT_TRUE(ui->PanelShown(c.panel));
    EXPECT_EQ(shown(c.panel), avatar);
    std::vector<rt::Text*> texts;
    ui->PanelObject(c.panel)->GetComponentsInChildren(texts);
    std::string name;
    for (rt::Text* t : texts)
      if (t->gameObject().name == "PlayerName") name = t->text;
    EXPECT_EQ(name, "Zuri");
  }
}

TEST_F(ResultTest, LevelTwentyHidesTheNextLevelButton) {
  StartCareer(20);
  EndLevel(true, 0, 0);
  Seconds(9.6f);
  EXPECT_TRUE(ui->PanelShown(P::LevelCompletePanel));
  EXPECT_FALSE(ui->NextLevelButton->activeSelf());
  // A hidden button must not take a press, so there is no way on to a level 21.
  EXPECT_FALSE(Press("NextLevelButton"));
}

class LeaveTest : public ResultTest {
 protected:
  // Stands in for the ad service the scene brings, to see what is asked of it.
  void WatchAds() {
    // Installed after the level has loaded, over the service the scene brought. The callbacks are,
    // in order, banner, interstitial and video, and they write to this fixture.
    game::LevelAds::Install({[this] { ads.push_back("banner"); }, [this] { ads.push_back("inter"); },
                             [this] { ads.push_back("video"); }});
  }
  // In these tests scene 1 is the menu and scene 2 the level.
  int Scene() { return rt::Engine::Get().scenes().activeIndex(); }
  std::vector<std::string> ads;
};

TEST_F(LeaveTest, NextLoadsTheFollowingLevelAfterAnInterstitial) {
  StartCareer(5);
  EndLevel(true, 0, 0);
  Seconds(9.6f);
  WatchAds();
  // Kept only for comparison: another instance with an active player means that the next level has
  // loaded.
  GameManager* old = GameManager::Instance;
  ASSERT_TRUE(Press("NextLevelButton"));
  EXPECT_EQ(ads, (std::vector<std::string>{"banner", "inter"}));
  EXPECT_EQ(game::MainMenu::levelNumber, 6);
  ASSERT_TRUE(RunUntil([&] { return GameManager::Instance != old && GameManager::Instance->ActivePlayer; }, 2));
  EXPECT_EQ(Scene(), 2);
  EXPECT_FALSE(GameManager::IsCompleted);
  EXPECT_EQ(Events().back(), "Level-Started : Mode-Career-level : 6");
}

TEST_F(LeaveTest, ADoubleTapOnNextMovesOnOneLevelAndLoadsOnce) {
  StartCareer(5);
  EndLevel(true, 0, 0);
  Seconds(9.6f);
  WatchAds();
  GameManager* old = GameManager::Instance;
  ASSERT_TRUE(Press("NextLevelButton"));
  // Each press taken would add one to the level number, so a second one would lead to 7 and ask
  // for the ads again.
  EXPECT_FALSE(Press("NextLevelButton"));  // the same frame
  Frames(1);
  EXPECT_FALSE(Press("NextLevelButton"));  // a frame later
  // Whether this press is taken is left open; what counts is that the level number and the ads
  // below stay as they were.
  Press("RestartButton");                  // nor does another way out
  EXPECT_EQ(game::MainMenu::levelNumber, 6);
  EXPECT_EQ(ads, (std::vector<std::string>{"banner", "inter"}));
  ASSERT_TRUE(RunUntil([&] { return GameManager::Instance != old && GameManager::Instance->ActivePlayer; }, 2));
  EXPECT_EQ(game::MainMenu::levelNumber, 6);
  EXPECT_EQ(Events().back(), "Level-Started : Mode-Career-level : 6");
}

TEST_F(LeaveTest, RestartPlaysTheSameLevelAgainFromThePausePanel) {
  StartCareer(7);
  Frames(3);
  WatchAds();
  GameManager* old = GameManager::Instance;
  ASSERT_TRUE(Press("PauseButton"));
  ASSERT_TRUE(Press("RestartButton"));
  // The pause had set the scale to 0, and the reloaded level would stand still if it were not put
  // back.
  EXPECT_EQ(rt::Time::timeScale(), 1);
  EXPECT_EQ(ads, (std::vector<std::string>{"banner", "inter"}));
  ASSERT_TRUE(RunUntil([&] { return GameManager::Instance != old && GameManager::Instance->ActivePlayer; }, 2));
  EXPECT_EQ(game::MainMenu::levelNumber, 7);
  EXPECT_EQ(Events().back(), "Level-Started : Mode-Career-level : 7");
}

TEST_F(LeaveTest, HomeGoesToTheMenuWithOneAudioManagerAndTheMenuMusic) {
  StartCareer(5);
  EndLevel(false, 0, 12);
  Seconds(5.1f);
  WatchAds();
  ASSERT_TRUE(Press("HomeButton"));
  // Going home asks for the video where Next and Restart ask for the interstitial.
  EXPECT_EQ(ads, (std::vector<std::string>{"banner", "video"}));
  ASSERT_TRUE(RunUntil([&] { return Scene() == 1; }, 1));
  Frames(2);
  std::vector<game::AudioManager*> managers;
  rt::FindObjectsOfType(managers, true);
  // A manager kept from the level beside a new one from the menu would make two, and the music
  // could play twice.
  EXPECT_EQ(managers.size(), 1u);
  EXPECT_GE(Count(rt::LogKind::Sound, "play MainMenu"), 1);
  EXPECT_GE(Count(rt::LogKind::Sound, "stop GamePlay"), 1);
}

}  // namespace
