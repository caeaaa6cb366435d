// The game from its splash screen through the main menu's buttons into a
// level, as a player taps through it, headless.
#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;
using level_test::Pref;

TEST(MenuFlow, FromTheSplashToCareerLevelTwoByTheMenusButtons) {
  LevelRun run;
  Play(run, {"--set-int", "lvlunlock=2"},
       "at 0 until /scene == 1 within 3\n"
       "at 1.5 expect /ui/panels contains MainMenuPanel\n"
       "at 1.5 expect /ui/panels contains ChangenameBox\n"
       "at 1.5 press SaveName\n"  // the first run asks for a name
       "at 1.6 press PlayButton\n"
       "at 1.7 expect /ui/panels contains PlayerSelectionPanel\n"
       "at 1.7 expect /ui/texts/NameTxt == Simba\n"
       "at 1.8 press SelectButton\n"
       "at 2 press nextButton\n"
       // The interstitial takes every tap until its close button is there.
       "at 2.2 press CareerModeSel\n"
       "at 7.1 press AdClose\n"
       "at 7.2 press CareerModeSel\n"
       "at 7.4 press LvlBtn3\n"  // still locked: the notice, no load
       "at 7.5 expect /scene == 1\n"
       "at 7.5 expect /ui/panels contains isLocked\n"
       "at 7.5 press CloseLockedNotice\n"
       "at 7.6 press LvlBtn2\n"
       "at 7.6 until /scene == 2 within 3\n"
       "at 9 dump DIR/level.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN press"), 1) << run.out;
  EXPECT_EQ(run.Count("WARN press CareerModeSel: not clickable"), 1) << run.out;
  const rt::Json level = run.Dump("level.json");
  EXPECT_EQ(level["session"]["level"].get<int>(), 2);
  EXPECT_EQ(Pref(level, "ModeToPlay"), 0);
  EXPECT_EQ(Pref(level, "ActiveLionIndex"), 0);
  EXPECT_EQ(Pref(level, "SimbaLevel"), 1);
  EXPECT_EQ(level["prefs"]["PlayerName"].get<std::string>(), "Guest");
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Career-level : 2"), 1);
  EXPECT_LT(run.TimeOf("SCENE 1"), run.TimeOf("SCENE 2"));
}

TEST(MenuFlow, FreeModeFromTheModeScreenOnceLevelFiveIsReached) {
  LevelRun run;
  Play(run, {"--scene", "1", "--set-int", "lvlunlock=5", "--set-int", "firstTime=2"},
       "at 0.5 press PlayButton\n"
       "at 0.6 press nextButton\n"
       "at 5.7 press AdClose\n"
       // The close refilled the slot, so the next interstitial is still loading.
       "at 5.8 press FreeModeButton\n"
       "at 5.8 until /scene == 2 within 3\n"
       "at 5.9 expect /ads/showing == none\n"
       "at 8 dump DIR/free.json\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN press"), 0) << run.out;
  EXPECT_EQ(Pref(run.Dump("free.json"), "ModeToPlay"), 1);
  EXPECT_EQ(run.Count("EVENT Level-Started : Mode-Free "), 1);
}

TEST(MenuFlow, ALionUnlockedByVideosOnTheLionScreen) {
  LevelRun run;
  // Aslan, the roster's fourth lion, takes three videos, each played to its
  // end (15 s).
  Play(run, {"--scene", "1", "--set-int", "firstTime=2"},
       "at 0.5 press PlayButton\n"
       "at 0.6 press NextCharBtn\n"
       "at 0.7 press NextCharBtn\n"
       "at 0.8 press NextCharBtn\n"
       "at 0.9 expect /ui/texts/NameTxt == Aslan\n"
       "at 1 press UnlockByAds\n"
       "at 16.5 expect /ui/texts/Amount == \"1 / 3\"\n"
       "at 17 press UnlockByAds\n"
       "at 33 press UnlockByAds\n"
       "at 48.5 expect /prefs/AslanLevel == 1\n"
       "at 48.5 expect /ui/buttons/SelectButton/active == true\n"
       "at 48.5 press SelectButton\n"
       "at 48.6 expect /prefs/ActiveLionIndex == 3\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("EVENT Unlocked Lion : Aslan"), 1);
  EXPECT_EQ(run.Count("EVENT Upgraded Lion to Lvl : 1"), 1);
  EXPECT_EQ(run.Count("WARN press"), 0) << run.out;
}

}  // namespace

namespace {

TEST(MenuFlow, TheKeyboardAloneOpensTheLionScreenMovesOnItAndGoesBack) {
  level_test::LevelRun run;
  // Enter shows the focus on PLAY and presses it; back (Esc) returns; on the
  // lion screen the arrows find buttons to move to.
  level_test::Play(run, {"--scene", "1", "--set-int", "firstTime=2", "--set-int", "lvlunlock=2"},
                   "at 0.5 nav press\n"
                   "at 0.5 nav press\n"
                   "at 0.6 expect /ui/panels contains PlayerSelectionPanel\n"
                   "at 0.7 nav back\n"
                   "at 0.8 expect /ui/panels contains MainMenuPanel\n"
                   "at 0.9 nav press\n"
                   "at 1.0 nav press\n"
                   "at 1.1 nav down\n"
                   "at 1.1 nav right\n"
                   "at 1.2 expect /ui/panels contains PlayerSelectionPanel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN nav"), 0) << run.out;
}

TEST(MenuFlow, AGamepadTurnsShopTabsAndLionsAndAHeldDirectionWalksALongList) {
  level_test::LevelRun run;
  // Shoulders step through the shop's tabs (wrapping) and the lions (a swipe
  // turns them too); a direction held on the achievements (a new player's: no
  // row to claim, nothing to focus below the close button) scrolls the list,
  // repeating; B closes each screen. The ad banner that comes up over the middle tab
  // leaves it reachable (part of it shows).
  level_test::Play(run, {"--scene", "1", "--set-int", "firstTime=2"},
                   "at 0.5 press ShopBtn\n"
                   "at 0.6 nav next-tab\n"
                   "at 0.7 expect /ui/focus == CardsTab\n"
                   "at 0.7 expect /ui/buttons/BuyBtn/active == true\n"
                   "at 0.8 nav previous-tab\n"
                   "at 0.8 nav previous-tab\n"
                   "at 0.9 expect /ui/focus == GemsTab\n"
                   "at 1.0 nav back\n"
                   "at 1.1 expect /ui/panels contains MainMenuPanel\n"
                   "at 1.2 press PlayButton\n"
                   "at 1.3 nav next-tab\n"
                   "at 1.3 nav next-tab\n"
                   "at 1.4 dump DIR/lions.json\n"
                   "at 1.5 nav previous-tab\n"
                   // A finger swipes the other one back, left to right.
                   "at 1.5 drag LionScreenTitle by 500 0 over 0.2\n"
                   "at 1.8 expect /ui/texts/NameTxt == Simba\n"
                   "at 1.85 nav back\n"
                   "at 1.9 press AchievementsBtn\n"
                   "at 1.95 nav down\n"
                   "at 2.0 dump DIR/first.json\n"
                   "at 2.0 nav down for 1.5\n"
                   "at 3.6 dump DIR/held.json\n"
                   "at 3.7 nav back\n"
                   "at 3.8 expect /ui/panels contains MainMenuPanel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN nav"), 0) << run.out;
  const rt::Json lions = run.Dump("lions.json");
  EXPECT_NE(lions["ui"]["texts"]["NameTxt"], "Simba");  // two lions on
  // Held 1.5 s: a step at once, one at 0.4 s, then every 0.12 s.
  const rt::Json first = run.Dump("first.json"), held = run.Dump("held.json");
  EXPECT_EQ(held["ui"]["focus"], "OK");
  const auto position = [](const rt::Json& dump) {
    for (const rt::Json& o : dump["objects"])
      if (o["name"] == "MainMenuUI")
        for (const rt::Json& c : o["children"])
          if (c["name"] == "AchievementDisplay")
            for (const rt::Json& g : c["children"])
              if (g["name"] == "Scroll") return g["components"][2]["normalizedPosition"][1].get<double>();
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(position(first), 1.0);  // the first key only showed the focus
  EXPECT_LT(position(held), 0.7);
}

TEST(MenuFlow, TheTopBannerStepsAsideForScreensWithTitlesAndTabsUnderIt) {
  level_test::LevelRun run;
  // The menu's banner sits under its level bar; the shop's tabs and the
  // achievements' title are there, so it leaves while they are open.
  level_test::Play(run, {"--scene", "1", "--set-int", "firstTime=2", "--ad-fill", "1"},
                   "at 0.5 until /ui/panels contains AdBannerPanel within 10\n"
                   "at 0.6 press ShopBtn\n"
                   "at 0.8 dump DIR/shop.json\n"
                   "at 0.9 press Back\n"
                   "at 1.0 expect /ui/panels contains AdBannerPanel\n"
                   "at 1.1 press AchievementsBtn\n"
                   "at 1.3 dump DIR/achievements.json\n"
                   "at 1.4 press OK\n"
                   "at 1.5 expect /ui/panels contains AdBannerPanel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const char* shot : {"shop.json", "achievements.json"}) {
    const rt::Json d = run.Dump(shot);
    ASSERT_TRUE(d["ui"]["panels"].is_array()) << shot;
    for (const rt::Json& p : d["ui"]["panels"]) EXPECT_NE(p, "AdBannerPanel") << shot;
  }
}

TEST(MenuFlow, BackOnThePausePanelResumesAndOnAResultPanelGoesHome) {
  level_test::LevelRun run;
  level_test::Play(run,
                   {"--career", "2", "--set-int", "firstTime=2", "--set-int", "lvlunlock=2", "--ad-fill", "0"},
                   "at 1.5 every 0.25 press _Next_Skip for 3\n"
                   "at 1.5 until /timer/running == true within 40\n"
                   // In play Esc/B has no menu to act on (the caller pauses).
                   "at 2 press PauseButton\n"
                   "at 2.2 expect /timeScale == 0\n"
                   "at 2.3 nav back\n"
                   "at 2.5 expect /timeScale == 1\n"
                   "at 2.6 event GameManager.GameOverLost\n"
                   "at 2.6 until /ui/panels contains LevelFailedPanel within 30\n"
                   "at 2.7 nav back\n"
                   "at 2.7 until /scene == 1 within 10\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN nav"), 0) << run.out;
}

TEST(MenuFlow, ATapLandsOnWhatIsOnTopWhereAPressFindsTheButtonByName) {
  level_test::LevelRun run;
  // Under the settings panel PLAY takes no tap; once the panel closes it does.
  level_test::Play(run, {"--scene", "1", "--set-int", "firstTime=2"},
                   "at 0.5 press SettingsButton\n"
                   "at 0.6 tap PlayButton\n"
                   "at 0.7 expect /ui/panels contains SettingsPanel\n"
                   "at 0.7 expect /ui/panels contains MainMenuPanel\n"
                   "at 0.8 tap CloseSettings\n"
                   "at 0.9 tap PlayButton\n"
                   "at 1.0 expect /ui/panels contains PlayerSelectionPanel\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.Count("WARN tap"), 0) << run.out;
}

}  // namespace
