/*
 * Lists the gallery's screens as data, each with what it takes to reach it from a fresh profile.
 * Menu, WithAds and Career give the command line that sets the stage, and the script taps from
 * there to the wanted screen. Build puts the entries together and GalleryShots hands the one list
 * out. RunGallery gives every entry a process of its own, so no shot can build on what an earlier
 * one left behind.
 */
#include "gallery/GalleryShots.h"

namespace app {

namespace {

// A menu profile past the first-run name prompt. The screens are shown
// without ads (no ad fills); the ads have shots of their own.
std::vector<std::string> Menu(std::vector<std::string> more = {}) {
  // The day given here has to match the one that the daily task shots write to
  // DailyTaskLastTasksTime.
  std::vector<std::string> a{"--scene", "1", "--set-int", "firstTime=2", "--set-string", "PlayerName=Kiara",
                             "--date", "2026-06-01T10:00:00", "--ad-fill", "0"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// A menu profile as a player has it, ads and all.
std::vector<std::string> WithAds() {
  // Menu's arguments without the --ad-fill pair; a change to the name or the day belongs in both.
  return {"--scene", "1", "--set-int", "firstTime=2", "--set-string", "PlayerName=Kiara", "--date", "2026-06-01T10:00:00"};
}

std::vector<std::string> Career(int level, std::vector<std::string> more = {}) {
  // The level is also the value of lvlunlock, so Career(3) starts level 3 in a profile that has
  // reached it.
  std::vector<std::string> a{"--career", std::to_string(level), "--set-int", "firstTime=2",
                             "--set-int", "lvlunlock=" + std::to_string(level), "--date", "2026-06-01T10:00:00",
                             "--ad-fill", "0"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// Reads the story and waits for the controls.
constexpr const char* kIntoPlay =
    "at 1.5 every 0.25 press _Next_Skip for 3\n"
    "at 1.5 until /timer/running == true within 40\n";

// Today's tasks (the content's list, since the day's draw already happened)
// all done, so the screen offers its chest.
std::vector<std::string> TasksDone() {
  // The task names hold spaces. Each KEY=V is one element and reaches the child as one argument
  // with no shell between, so no quotes are needed.
  return {"--set-string", "DailyTaskLastTasksTime=2026/06/01", "--set-int", "DailyTaskHunting GroundsCrntAmount=40",
          "--set-int", "DailyTaskLong WalkCrntAmount=9000", "--set-int", "DailyTaskMarket DayCrntAmount=9000"};
}

// An entry is name, arguments, script, seconds to wait after the script's latest time, and the
// condition expected then. The name also names the picture, the script file and the profile
// folder, so two shots must not share one.
std::vector<GalleryShot> Build() {
  std::vector<GalleryShot> s;
  s.push_back({"splash", {"--scene", "0"}, "", 0.5});
  // Menu is not used, as its firstTime value would skip this very prompt.
  s.push_back({"name_prompt", {"--scene", "1", "--date", "2026-06-01T10:00:00"}, "", 1.0,
               "/ui/buttons/SaveName/clickable == true"});
  s.push_back({"main_menu", Menu({"--set-int", "lvlunlock=6", "--set-int", "Coins=2450", "--set-int", "Gems=35"}), "",
               1.0, "/ui/buttons/PlayButton/clickable == true"});
  s.push_back({"mode_select", Menu({"--set-int", "lvlunlock=6"}), "at 0.5 press PlayButton\nat 0.6 press nextButton\n",
               0.5, "/ui/buttons/CareerModeSel/clickable == true"});
  s.push_back({"mode_select_locked", Menu(), "at 0.5 press PlayButton\nat 0.6 press nextButton\n"
                                             "at 0.7 press UnlockFreeMod\n", 0.5});
  for (int page = 1; page <= 4; ++page) {
    std::string script = "at 0.5 press PlayButton\nat 0.6 press nextButton\nat 0.7 press CareerModeSel\n";
    // lvlunlock comes out as 3, 9, 15 and 21, six apart. The taps are the same for the four pages,
    // so the value alone decides which page opens.
    s.push_back({"level_page_" + std::to_string(page),
                 Menu({"--set-int", "lvlunlock=" + std::to_string(6 * (page - 1) + 3)}), script, 0.5,
                 "/ui/panels contains LevelSelectionPanel"});
  }
  {
    // With the ad strip up (the interstitial on the way closed first).
    std::vector<std::string> a = WithAds();
    for (const char* x : {"--set-int", "lvlunlock=2"}) a.push_back(x);
    // The clock stands at 0.5 until the banner is up. The taps that follow bring an interstitial,
    // which gets time to become closable before AdClose at 6.5. Button 4 is beyond lvlunlock 2,
    // hence the notice.
    s.push_back({"level_locked_notice", a,
                 "at 0.5 until /ads/banner == true within 10\nat 0.6 press PlayButton\nat 0.8 press nextButton\n"
                 "at 6.5 press AdClose\nat 7 press CareerModeSel\nat 7.2 press LvlBtn4\n",
                 0.5, "/ui/buttons/CloseLockedNotice/clickable == true"});
  }
  s.push_back({"lion_owned", Menu({"--set-int", "SimbaCardQuantity=4"}), "at 0.5 press PlayButton\n", 0.5});
  s.push_back({"lion_upgradable", Menu({"--set-int", "SimbaLevel=3", "--set-int", "SimbaCardQuantity=45",
                                        "--set-int", "Coins=5000"}),
               "at 0.5 press PlayButton\n", 0.5});
  s.push_back({"lion_locked_by_play", Menu(), "at 0.5 press PlayButton\nat 0.6 press NextCharBtn\n", 0.5});
  s.push_back({"lion_locked_for_videos", Menu(),
               "at 0.5 press PlayButton\nat 0.6 press NextCharBtn\nat 0.7 press NextCharBtn\n"
               "at 0.8 press NextCharBtn\n",
               0.5});
  s.push_back({"lion_max", Menu({"--set-int", "SimbaLevel=9", "--set-int", "SimbaCardQuantity=3000"}),
               "at 0.5 press PlayButton\n", 0.5});
  s.push_back({"shop_chests", Menu(), "at 0.5 press ShopBtn\n", 0.5});
  s.push_back({"shop_cards", Menu(), "at 0.5 press ShopBtn\nat 0.6 press CardsTab\n", 0.5});
  s.push_back({"shop_gems", Menu(), "at 0.5 press ShopBtn\nat 0.6 press GemsTab\n", 0.5});
  s.push_back({"shop_bought", Menu({"--set-int", "Gems=500"}), "at 0.5 press ShopBtn\nat 0.6 press BuyBtn\n", 0.5});
  // The full chest round: open the offer, open the chest, claim. chest_closed and chest_opened
  // stop the same taps after the first and the second step.
  s.push_back({"shop_timer", Menu(),
               "at 0.5 press ShopBtn\nat 0.6 press OpenBtn\nat 0.8 press OpenBtn\nat 1.2 press ClaimBtn\n", 1.5});
  s.push_back({"chest_closed", Menu(), "at 0.5 press ShopBtn\nat 0.6 press OpenBtn\n", 0.6});
  s.push_back({"chest_opened", Menu(), "at 0.5 press ShopBtn\nat 0.6 press OpenBtn\nat 0.8 press OpenBtn\n", 1.0});
  s.push_back({"achievements_claimable", Menu({"--set-int", "AchievementFirst BloodCrntAmount=12"}),
               "at 0.5 press AchievementsBtn\n", 0.5});
  s.push_back({"achievements_claimed", Menu({"--set-int", "AchievementFirst BloodCrntAmount=12"}),
               "at 0.5 press AchievementsBtn\nat 0.6 press ClaimBtn\n", 0.8});
  s.push_back({"daily_tasks", Menu({"--set-string", "DailyTaskLastTasksTime=2026/06/01", "--set-int",
                                    "DailyTaskHunting GroundsCrntAmount=2"}),
               "at 0.5 press DailyTasksBtn\n", 0.5});
  {
    std::vector<std::string> a = Menu(TasksDone());
    s.push_back({"daily_tasks_chest", a, "at 0.5 press DailyTasksBtn\n", 0.5});
  }
  // With the ad strip up: the card keeps clear of it.
  s.push_back({"settings", WithAds(), "at 0.5 until /ads/banner == true within 10\nat 0.5 press SettingsButton\n", 0.5,
               "/ui/buttons/CloseSettings/clickable == true"});
  s.push_back({"loading", Menu({"--set-int", "lvlunlock=2"}),
               "at 0.5 press PlayButton\nat 0.6 press nextButton\nat 0.7 press CareerModeSel\n"
               "at 0.8 press LvlBtn2\n",
               0.0, "/scene == 1"});  // the frame after the tap: the menu's loading screen, still in the menu
  // kIntoPlay is left out, since its presses would skip the story to be shown.
  s.push_back({"story_panel", Career(2), "", 3.0, "/ui/panels contains StoryTellPanel"});
  // The until in kIntoPlay holds the script at 1.5, so the check at 1.5 + 1.0 = 2.5 comes a second
  // after the timer starts, however long that took.
  s.push_back({"hud_play", Career(2), kIntoPlay, 1.0, "/timer/running == true"});
  s.push_back({"hud_hunt_marks", Career(3), std::string(kIntoPlay) + "at 2 press Hunt\n", 3.5, "/timer/running == true"});
  s.push_back({"pause", Career(2), std::string(kIntoPlay) + "at 2 press PauseButton\n", 0.3,
               "/ui/panels contains PausePanel"});
  // The event ends the level without playing it through. The script then waits up to 30 seconds
  // for the panel, and the check comes 0.5 after that, at 2.5 by the script.
  s.push_back({"level_complete", Career(2), std::string(kIntoPlay) + "at 2 event GameManager.GameOverWon\n"
                                                                       "at 2 until /ui/panels contains LevelCompletePanel within 30\n",
               0.5});
  s.push_back({"level_failed", Career(2), std::string(kIntoPlay) + "at 2 event GameManager.GameOverLost\n"
                                                                     "at 2 until /ui/panels contains LevelFailedPanel within 30\n",
               0.5});
  s.push_back({"free_result", {"--free", "--set-int", "firstTime=2", "--set-int", "lvlunlock=6", "--ad-fill", "0"},
               std::string(kIntoPlay) + "at 2 event GameManager.GameOverLost\n"
                                        "at 2 until /ui/panels contains FreeModeCompletePanel within 30\n",
               0.5});
  // The tutorial, step by step.
  const std::vector<std::string> tut{"--career", "1", "--set-int", "firstTime=2", "--ad-fill", "0"};
  // Each step starts from a fresh profile, so its script repeats the taps of the steps before. A
  // renamed button or a changed walk has to be altered in the later scripts too.
  s.push_back({"tutorial_1_objective", tut, "", 1.0});
  s.push_back({"tutorial_2_joystick", tut, "at 0.5 press ObjectivePanelOkButton\n", 0.5});
  s.push_back({"tutorial_3_checkpoint", tut,
               "at 0.5 press ObjectivePanelOkButton\nat 0.6 press JoystickIntroOkButton\n", 0.8});
  // The lion is steered toward the point until the objective panel shows again, 60 seconds at the
  // longest; steer off then ends the walk before the tap at 1.5.
  s.push_back({"tutorial_4_attack_intro", tut,
               "at 0.5 press ObjectivePanelOkButton\nat 0.6 press JoystickIntroOkButton\n"
               "at 1 steer point -40 -8\nat 1 until /tutorial/shown contains ObjectivePanel within 60\n"
               "at 1 steer off\nat 1.5 press ObjectivePanelOkButton\n",
               0.5});
  s.push_back({"tutorial_5_claw", tut,
               "at 0.5 press ObjectivePanelOkButton\nat 0.6 press JoystickIntroOkButton\n"
               "at 1 steer point -40 -8\nat 1 until /tutorial/shown contains ObjectivePanel within 60\n"
               "at 1 steer off\nat 1.5 press ObjectivePanelOkButton\nat 2 press AttakIntroImageOkButton\n",
               0.5});
  s.push_back({"tutorial_6_fire", tut,
               "at 0.5 press ObjectivePanelOkButton\nat 0.6 press JoystickIntroOkButton\n"
               "at 1 steer point -40 -8\nat 1 until /tutorial/shown contains ObjectivePanel within 60\n"
               "at 1 steer off\nat 1.5 press ObjectivePanelOkButton\nat 2 press AttakIntroImageOkButton\n"
               "at 2.5 press ClawAttackButton\nat 3.6 press ClawAttackButton\n",
               0.5});
  // News popups over a level's end: a walk (counted when the level ends)
  // finishes the first tier of an achievement and the day's walking task,
  // one short of them; the achievement's news comes first.
  s.push_back({"news_popups",
               Career(2, {"--set-int", "AchievementWandererCrntAmount=99", "--set-string",
                          "DailyTaskLastTasksTime=2026/06/01", "--set-int", "DailyTaskLong WalkCrntAmount=29"}),
               std::string(kIntoPlay) + "at 2 axis Vertical 1\nat 8 axis Vertical 0\n"
                                        "at 8 event GameManager.GameOverWon\n",
               1.0, "/ui/panels contains Panel"});
  // The ads, each kind with its countdown and close button.
  const std::vector<std::string> ads = WithAds();
  s.push_back({"ad_banner", ads, "", 1.0});
  s.push_back({"ad_interstitial", ads, "at 0.6 press PlayButton\nat 0.8 press nextButton\n", 2.0});
  // Same taps as the shot before, checked at 0.8 + 5.5 = 6.3 in place of 2.8, when the ad can be
  // closed.
  s.push_back({"ad_interstitial_closable", ads, "at 0.6 press PlayButton\nat 0.8 press nextButton\n", 5.5});
  s.push_back({"ad_rewarded", ads, "at 1 press ShowRewardedAd\n", 4.0});
  s.push_back({"ad_video", ads, "at 3 press PlayButton\nat 3.2 press BackButton\n", 2.0});
  // Losing the focus for a second and regaining it plays the part of leaving the game and coming
  // back; the check is at 3.5.
  s.push_back({"ad_app_open", ads, "at 2 focus lost\nat 3 focus gained\n", 0.5});
  return s;
}

}  // namespace

const std::vector<GalleryShot>& GalleryShots() {
  // Built on the first call and kept for the rest of the run, so the reference stays valid and
  // both calls in RunGallery see the same list.
  static const std::vector<GalleryShot> shots = Build();
  return shots;
}

}  // namespace app
