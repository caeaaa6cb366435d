// The main menu: the unlocked career levels and their pages, free mode's
// lock, the chain of panels, choosing a level or free mode and the load with
// its progress, the store links and the free-video coins.
#include <fstream>

#include "MenuFixture.h"
#include "content/ContentReader.h"

namespace {

bool Locked(int level) { return MenuTest::Shown("LockedImg" + std::to_string(level)); }

// Returns the zero-based index of the active page, or -1 when none is. A second active page fails
// the check, since the index must still be -1 when a page is found.
int ShownPage() {
  int shown = -1;
  for (int p = 1; p <= 4; ++p)
    if (MenuTest::Find("Page" + std::to_string(p))->activeSelf()) {
      EXPECT_EQ(shown, -1) << "two pages shown";
      shown = p - 1;
    }
  return shown;
}

TEST_F(MenuTest, AFreshProfileOpensOnlyTheTutorialAndStoresTheUnlockedLevel) {
  OpenMenu();
  // Opening the menu writes the starting level itself; the profile held none.
  EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), 1);
  EXPECT_EQ(Menu().levelReached, 1);
  EXPECT_TRUE(Shown("MainMenuPanel"));
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(Press("nextButton"));
  ASSERT_TRUE(Press("CareerModeSel"));
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_FALSE(Locked(1));
  // The first page holds six levels, so these are all the others on it.
  for (int level = 2; level <= 6; ++level) EXPECT_TRUE(Locked(level)) << level;
  EXPECT_FALSE(Shown("PrevPage"));
  EXPECT_TRUE(Shown("NextPage"));
  EXPECT_EQ(TextOf("LvlTitle1"), "Tutorial");
  EXPECT_EQ(TextOf("LvlTitle2"), "First Blood");  // from the level's own file
}

TEST_F(MenuTest, TheMenuOpensOnThePageOfTheHighestUnlockedLevel) {
  // With six levels to a page the page is (reached - 1) / 6, rounded down: level 12 gives 1 and
  // level 13 gives 2. It is capped at the last page, 3, so 40 does not run past the end.
  const struct {
    int stored;
    int reached;
    int page;
    bool prev, next;
  } cases[] = {
      {6, 6, 0, false, true},   {7, 7, 1, true, true},    {12, 12, 1, true, true}, {13, 13, 2, true, true},
      {20, 20, 3, true, false}, {21, 21, 3, true, false},  // every level won
      {40, 40, 3, true, false},                            // more than there are pages: the last
      {0, 1, 0, false, true},   {-3, 1, 0, false, true},   // a damaged profile still opens the tutorial
  };
  for (const auto& c : cases) {
    // Every stored value needs its own fresh menu, since the level is read when the menu opens.
    SetUp();
    rt::Prefs::SetInt("lvlunlock", c.stored);
    OpenMenu();
    EXPECT_EQ(Menu().levelReached, c.reached) << c.stored;
    // Values below 1 are corrected in the profile too, while 21 and 40 are kept as stored.
    EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), c.reached) << c.stored;
    EXPECT_EQ(Menu().CrntPage, c.page) << c.stored;
    Menu().CareerModeSel();
    EXPECT_EQ(ShownPage(), c.page) << c.stored;
    EXPECT_EQ(Shown("PrevPage"), c.prev) << c.stored;
    EXPECT_EQ(Shown("NextPage"), c.next) << c.stored;
    // The image's own flag is read because it holds for levels on hidden pages as well.
    for (int level = 1; level <= 20; ++level)
      EXPECT_EQ(Find("LockedImg" + std::to_string(level))->activeSelf(), level > c.reached)
          << "stored " << c.stored << " level " << level;
    TearDown();
  }
}

TEST_F(MenuTest, ThePageArrowsWalkThePagesAndHideAtTheEnds) {
  OpenMenu();
  Menu().CareerModeSel();
  // Taken after the menu is open so that earlier clicks do not count. Three steps forward and one
  // back make four switches at two clicks each, the 8 expected below.
  const int clicks = Count(rt::LogKind::Sound, "play ButtonClick");
  for (int page = 1; page <= 3; ++page) {
    ASSERT_TRUE(Press("NextPage")) << page;
    EXPECT_EQ(ShownPage(), page);
  }
  EXPECT_FALSE(Shown("NextPage"));
  EXPECT_TRUE(Shown("LvlBtn20"));
  EXPECT_FALSE(Find("LvlBtn21"));  // the last page holds levels 19 and 20 only
  ASSERT_TRUE(Press("PrevPage"));
  EXPECT_EQ(ShownPage(), 2);
  // Each switch clicks (the button's own click and the page's).
  EXPECT_EQ(Count(rt::LogKind::Sound, "play ButtonClick") - clicks, 8);
}

TEST_F(MenuTest, FreeModeOpensOnceCareerLevelFiveIsReached) {
  // The levels on either side of the limit: 4 keeps free mode locked, 5 opens it.
  for (const int reached : {4, 5}) {
    SetUp();
    rt::Prefs::SetInt("lvlunlock", reached);
    OpenMenu();
    Menu().nextButton();
    const bool open = reached >= 5;
    EXPECT_EQ(Clickable("FreeModeButton"), open) << reached;
    EXPECT_EQ(Shown("UnlockFreeMod"), !open) << reached;
    TearDown();
  }
}

TEST_F(MenuTest, TappingTheLockedFreeModeShowsTheHintForFiveSeconds) {
  OpenMenu();
  Menu().nextButton();
  // The locked button cannot be clicked, so the press itself must fail.
  ASSERT_FALSE(Press("FreeModeButton"));
  Menu().FreeModeSelection();  // called by name it still loads nothing
  EXPECT_FALSE(rt::Engine::Get().scenes().pending());
  StepSeconds(1);
  ASSERT_TRUE(Press("UnlockFreeMod"));
  EXPECT_TRUE(Shown("UnlockFreeMImage"));
  StepSeconds(3);
  ASSERT_TRUE(Press("UnlockFreeMod"));  // a second tap starts the five seconds again
  // This is 7.5 seconds after the first tap but only 4.5 after the second. If the first tap's
  // timer still ran, the hint would be gone by now.
  StepSeconds(4.5f);
  EXPECT_TRUE(Shown("UnlockFreeMImage"));
  StepSeconds(0.6f);
  EXPECT_FALSE(Shown("UnlockFreeMImage"));
  EXPECT_FALSE(rt::Engine::Get().scenes().pending());
}

TEST_F(MenuTest, TheChainOfPanelsGoesForwardAndBackWithItsAds) {
  OpenMenu();
  // Ads need this time to load, or the show counts below would stay at 0.
  StepSeconds(1);  // the interstitial and the video are loaded
  // Checks all four panels each time, so a panel left open behind the expected one is caught.
  auto only = [](const char* panel) {
    for (const char* p : {"MainMenuPanel", "PlayerSelectionPanel", "ModeSelectionPanel", "LevelSelectionPanel"})
      EXPECT_EQ(Shown(p), std::string(p) == panel) << "expected " << panel << " only, " << p;
  };
  only("MainMenuPanel");
  ASSERT_TRUE(Press("PlayButton"));
  only("PlayerSelectionPanel");
  ASSERT_TRUE(Press("BackButton"));
  only("MainMenuPanel");
  // Going back to the main menu shows a video, while going on from the lions shows an
  // interstitial.
  EXPECT_EQ(AdLines("show video"), 1);
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(Press("nextButton"));
  only("ModeSelectionPanel");
  EXPECT_EQ(AdLines("show interstitial"), 1);
  ASSERT_TRUE(Press("ModeSelBackButton"));
  only("PlayerSelectionPanel");
  ASSERT_TRUE(Press("nextButton"));
  ASSERT_TRUE(Press("CareerModeSel"));
  only("LevelSelectionPanel");
  ASSERT_TRUE(Press("LevelBackButton"));
  only("ModeSelectionPanel");
}

TEST_F(MenuTest, ALockedLevelShowsTheNoticeAndLoadsNothing) {
  // Level 3 is then the first locked one.
  rt::Prefs::SetInt("lvlunlock", 2);
  OpenMenu();
  Menu().CareerModeSel();
  ASSERT_TRUE(Press("LvlBtn3"));
  EXPECT_TRUE(Shown("isLocked"));
  EXPECT_FALSE(rt::Engine::Get().scenes().pending());
  EXPECT_FALSE(Shown("LoadingScreen"));
  // The mode is written only when a load really starts, so a refused level leaves the profile
  // untouched.
  EXPECT_FALSE(rt::Prefs::HasKey("ModeToPlay"));
  ASSERT_TRUE(Press("CloseLockedNotice"));
  EXPECT_FALSE(Shown("isLocked"));
}

TEST_F(MenuTest, ChoosingALevelLoadsItWithTheProgressDisplay) {
  rt::Prefs::SetInt("lvlunlock", 3);
  // Free mode is stored beforehand so that the 0 written by the career choice can be told from a
  // leftover.
  rt::Prefs::SetInt("ModeToPlay", 1);
  OpenMenu();
  StepSeconds(1);
  Menu().CareerModeSel();
  ASSERT_TRUE(Press("LvlBtn2"));
  EXPECT_EQ(rt::Prefs::GetInt("ModeToPlay", -1), 0);
  EXPECT_EQ(game::MainMenu::levelNumber, 2);
  EXPECT_EQ(AdLines("destroy banner"), 1);
  ASSERT_TRUE(rt::Engine::Get().scenes().pending());
  // Free mode loads this same index, so the mode and levelNumber, not the scene, tell the two
  // apart.
  EXPECT_EQ(rt::Engine::Get().scenes().pending()->sceneIndex, 2);
  EXPECT_TRUE(Shown("LoadingScreen"));
  // The result is ignored on purpose: the check that follows shows whether the tap got through.
  Press("LvlBtn1");  // under the overlay now: one load only
  EXPECT_EQ(game::MainMenu::levelNumber, 2);

  // The load takes three frames; the switch is held to see the full bar.
  auto op = rt::Engine::Get().scenes().pending();
  op->allowSceneActivation = false;
  auto* bar = Find("LoadingBarFillingImage")->GetComponent<rt::Image>();
  // One row per frame. The percentage is cut, not rounded, so two thirds reads 66%, and the
  // repeated last row shows that a held load stays full without switching scene.
  const struct {
    float fill;
    const char* text;
  } frames[] = {{0, "0%"}, {1 / 3.0f, "33%"}, {2 / 3.0f, "66%"}, {1, "100%"}, {1, "100%"}};
  for (const auto& f : frames) {
    EXPECT_NEAR(bar->fillAmount, f.fill, 1e-4f) << f.text;
    EXPECT_EQ(TextOf("LoadingScreenPercentText"), f.text);
    EXPECT_EQ(rt::Engine::Get().scenes().activeIndex(), 1);
    Step(1);
  }
  op->allowSceneActivation = true;
  Step(1);
  EXPECT_EQ(rt::Engine::Get().scenes().activeIndex(), 2);
  // The game scene builds its manager and player after the switch, so both are waited for, for at
  // most 2 seconds.
  ASSERT_TRUE(RunUntil([] { return game::GameManager::Instance && game::GameManager::Instance->ActivePlayer; }, 2));
  EXPECT_EQ(Events().back(), "Level-Started : Mode-Career-level : 2");
}

TEST_F(MenuTest, FreeModeWritesItsModeKeepsTheLevelAndOnlyCountsText) {
  rt::Prefs::SetInt("lvlunlock", 5);
  OpenMenu();
  StepSeconds(1);
  // An odd value out, so that a free mode that reset the level would be noticed.
  game::MainMenu::levelNumber = 4;
  Menu().nextButton();
  // Going on to the modes opened an interstitial, which has to be closed before the next press.
  ASSERT_TRUE(CloseAd());
  StepSeconds(1);  // the next one is in
  // One interstitial has already been shown, so only the increase is checked.
  const int inters = AdLines("show interstitial");
  ASSERT_TRUE(Press("FreeModeButton"));
  EXPECT_EQ(rt::Prefs::GetInt("ModeToPlay", -1), 1);
  EXPECT_EQ(game::MainMenu::levelNumber, 4);
  EXPECT_EQ(AdLines("destroy banner"), 1);
  EXPECT_EQ(AdLines("show interstitial"), inters + 1);
  // In free mode the percentage text moves on while the bar stays empty.
  Step(2);
  EXPECT_NE(TextOf("LoadingScreenPercentText"), "0%");
  EXPECT_FLOAT_EQ(Find("LoadingBarFillingImage")->GetComponent<rt::Image>()->fillAmount, 0);
  ASSERT_TRUE(RunUntil([] { return rt::Engine::Get().scenes().activeIndex() == 2; }, 2));
}

TEST_F(MenuTest, TheStoreLinksOpenTheirAddressesFromContent) {
  OpenMenu();
  const game::MenuContent& c = game::MenuContent::Get();
  const struct {
    const char* button;
    std::string url;
  } links[] = {{"RateUSLink", c.RateUsUrl}, {"MoreGamesLink", c.MoreGamesUrl}, {"ZarkoAdsBtn", c.PromotedGameUrl}};
  for (const auto& l : links) {
    // An empty address would leave only the log line's fixed beginning to look for.
    ASSERT_FALSE(l.url.empty());
    ASSERT_TRUE(Press(l.button)) << l.button;
    EXPECT_TRUE(Logged("open URL " + l.url)) << l.button;
  }
}

TEST_F(MenuTest, TheFreeVideoPaysAThousandCoinsASecondLater) {
  OpenMenu();
  const int before = Coins();
  // The operation is called by name, so this spelling must match the registered one exactly.
  ASSERT_TRUE(Menu().CallOperation("FreeVedioReward"));
  // Checks at 0.9 and 1.1 seconds enclose the one-second delay.
  StepSeconds(0.9f);
  EXPECT_EQ(Coins(), before);
  StepSeconds(0.2f);
  EXPECT_EQ(Coins(), before + 1000);
  // A finished free video of the offers pays through the menu's sequence.
  ASSERT_TRUE(game::RewardHooks::MenuFreeVideoReward());
  StepSeconds(1.1f);
  EXPECT_EQ(Coins(), before + 2000);
}

TEST_F(MenuTest, TheMenuBuildsCleanlyAndPlaysItsMusic) {
  OpenMenu();
  StepSeconds(1);
  // Comparing with an empty list makes a failure print the errors themselves.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(Count(rt::LogKind::Sound, "play MainMenu"), 1);
  // The menu also stops the game's music, which may still play when the player returns from a
  // level.
  EXPECT_EQ(Count(rt::LogKind::Sound, "stop GamePlay"), 1);
  EXPECT_EQ(AdLines("load banner"), 1);  // the menu asks for its banner
}

}  // namespace

namespace {

TEST(MenuContentCheck, BadMenuContentNamesTheFieldAndWhy) {
  // Starts from the real menu content, so each case below differs from it in one place only.
  const nlohmann::json good = nlohmann::json::parse(std::ifstream(rt::Content::Root() + "/menu.json"));
  // The unchanged content must pass first, or the refusals below would prove nothing.
  ASSERT_NO_THROW(game::MenuContent::Parse(rt::ContentReader(good, "content/menu.json")));
  const struct {
    const char* pointer;
    nlohmann::json value;
    const char* expected;  // part of the message
  } cases[] = {
      {"/StoreLinks/RateUs", "ftp://store.example/savanna", "\"StoreLinks.RateUs\": must be an http:// or https://"},
      {"/StoreLinks/MoreGames", "", "StoreLinks.MoreGames"},
      {"/LevelCount", 25, "LevelCount"},
      {"/LevelsPerPage", 0, "LevelsPerPage"},
      {"/Avatars", nlohmann::json::array(), "Avatars"},
      {"/Texts/Pley", "PLAY", "Texts.Pley\": is no text of the menu"},
  };
  for (const auto& c : cases) {
    nlohmann::json bad = good;
    // Assigning through a pointer also creates a member that is not there, which the misspelt text
    // key relies on.
    bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      game::MenuContent::Parse(rt::ContentReader(bad, "content/menu.json"));
      // Reached only when Parse threw nothing, meaning the bad value was accepted.
      ADD_FAILURE() << c.pointer << " passed";
    } catch (const rt::ContentError& e) {
      const std::string what = e.what();
      // The message must name both the file and the field, so that whoever edits the content can
      // find the place.
      EXPECT_NE(what.find("content/menu.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
  nlohmann::json missing = good;
  // A missing text is refused just as an unknown one is, so the set of keys must match exactly.
  missing["Texts"].erase("Play");
  EXPECT_THROW(game::MenuContent::Parse(rt::ContentReader(missing, "content/menu.json")), rt::ContentError);
}

}  // namespace
