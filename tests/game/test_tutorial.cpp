// Career level 1's walk-through, step by step, over flat ground: what each
// button shows and unlocks, the goat, the timed steps and the end.
#include "SessionFixture.h"
#include "camera/Projection.h"

#include "hud/MiniMap.h"
#include "math/MathUtil.h"
#include "lion/Kavo_Health.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "session/GameManager.h"
#include "session/GameTutorial.h"
#include "session/TimeManager.h"
#include "session/TriggerCheck.h"
#include "session/TutorialData.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/Widgets.h"

namespace {

using game::GameTutorial;

// Each test calls Start and then drives the tutorial through button presses by name, through the
// static TriggerCheck events, or by calling a step method on t directly. The outcome is read back
// from the scene objects, the saved preferences and the log.
class Tutorial : public SessionTest {
 protected:
  void Start(int lvlunlock = 1) {
    // The unlock level is stored before the level starts, because the finish of the tutorial
    // compares against this saved value.
    rt::Prefs::SetInt("lvlunlock", lvlunlock);
    StartCareer(1);
    Frames(3);
    t = GameTutorial::Instance;
    ASSERT_NE(t, nullptr);
  }
  // An empty reference counts as not shown, and so does an object whose parent is hidden, even if
  // its own flag is on. Checks that concern only the object's own flag use activeSelf instead.
  static bool On(const rt::Ref<rt::SceneObject>& o) { return o && o->activeInHierarchy(); }
  static bool Clickable(const rt::Ref<rt::SceneObject>& o) {
    // A button can stay visible but locked, so being shown is not enough here: it must exist, be
    // active through all its parents and be interactable.
    auto* b = o ? o->GetComponent<rt::Button>() : nullptr;
    return b && o->activeInHierarchy() && b->interactable;
  }
  // Through the objective, the joystick hint, the first check point and the
  // attack hint: the goat stands before the lion.
  void ToTheGoat() {
    // The order is fixed, as each press needs the panel that the step before it opened. The same
    // objective OK button serves twice: once at the start and once after the check point has
    // reopened the panel.
    ASSERT_TRUE(Press("ObjectivePanelOkButton"));
    ASSERT_TRUE(Press("JoystickIntroOkButton"));
    // Raising the event replaces the walk to the trigger, so the tests do not depend on the lion's
    // movement.
    game::TriggerCheck::OnTutorialCheckPoint.Raise();
    ASSERT_TRUE(Press("ObjectivePanelOkButton"));
    ASSERT_TRUE(Press("AttakIntroImageOkButton"));
    Frames(1);
  }
  void KillGoat() {
    auto* h = t->Goat->GetComponent<game::Kavo_Health>();
    ASSERT_NE(h, nullptr);
    // One blow far larger than the goat's health, so tests of its death do not depend on claw or
    // fire damage or on how many hits land.
    h->ApplyDamage(100000);
  }
  // Returns -1 when there is no manager or no achievement at that index, which keeps a missing
  // entry apart from one with no progress yet.
  int Ach(int i) const {
    auto* a = game::AchievementManager::Instance ? game::AchievementManager::Instance->At(i) : nullptr;
    return a ? a->CurrentAmount() : -1;
  }
  // Not owned: it points at the tutorial of the running level. Start must set it again whenever
  // the fixture has been rebuilt.
  GameTutorial* t = nullptr;
};

TEST_F(Tutorial, BeginsOnTheObjectiveWithTheJoystickAndNoOtherControl) {
  Start();
  EXPECT_TRUE(On(t->ObjectivePanel));
  EXPECT_EQ(t->ObjectiveText->text, t->ObjectiveTextString);
  EXPECT_FALSE(t->ObjectiveTextString.empty());
  EXPECT_TRUE(On(t->Joystick));
  EXPECT_TRUE(On(t->TutorialAttckButtons));
  for (auto* o : {&t->ClawAttackButton, &t->FireButton, &t->JumpButton, &t->FlyButton, &t->EatButton,
                  &t->Trigger1st, &t->FlyTrigger1, &t->HomeTrigger, &t->Goat, &t->TutorialCompletePanel})
    EXPECT_FALSE(On(*o)) << (*o)->name;
  auto* ui = game::GameUIManager::Instance;
  // The level's ordinary attack and flight groups are off by their own flag, while the tutorial's
  // own button group is on.
  EXPECT_FALSE(ui->AttackButtons->activeSelf());
  EXPECT_FALSE(ui->FlyButtons->activeSelf());
  EXPECT_EQ(t->ObjectiveIndex, 0);
}

// ObjectiveIndex is followed from 0 to 5: the objective OK gives 1, the joystick OK 2, the OK
// after each of the two check points 3 and 4, and a further update 5. That last update still
// counts up but must not open the joystick hint again.
TEST_F(Tutorial, TheOkButtonsWalkTheStepsAndAStepPastTheLastDoesNothing) {
  Start();
  ASSERT_TRUE(Press("ObjectivePanelOkButton"));
  EXPECT_EQ(t->ObjectiveIndex, 1);
  EXPECT_FALSE(On(t->ObjectivePanel));
  EXPECT_TRUE(On(t->JoystickIntroImage));

  ASSERT_TRUE(Press("JoystickIntroOkButton"));
  EXPECT_EQ(t->ObjectiveIndex, 2);
  EXPECT_FALSE(On(t->JoystickIntroImage));
  for (auto* o : {&t->JoyStickHandImage, &t->Joystick, &t->GoToCheckPoint, &t->Trigger1st})
    EXPECT_TRUE(On(*o)) << (*o)->name;

  game::TriggerCheck::OnTutorialCheckPoint.Raise();  // the lion reaches it
  game::TriggerCheck::OnTutorialCheckPoint.Raise();  // its second collider, a moment later
  EXPECT_TRUE(On(t->ObjectivePanel));
  EXPECT_FALSE(On(t->Joystick));
  EXPECT_EQ(Count(rt::LogKind::Sound, "play CheckPoint"), 1);

  ASSERT_TRUE(Press("ObjectivePanelOkButton"));
  EXPECT_EQ(t->ObjectiveIndex, 3);
  EXPECT_TRUE(On(t->Joystick));
  EXPECT_FALSE(On(t->Trigger1st));
  // The map marker is removed separately from hiding the trigger object, so both are checked.
  EXPECT_TRUE(t->Trigger1st->GetComponent<game::MiniMapItem>()->removed);
  EXPECT_FALSE(On(t->JoyStickHandImage));
  EXPECT_TRUE(On(t->AttackButtonIntroImage));

  // Called directly instead of through the event. It reopens the objective panel, which is what
  // lets the next OK press move the index from 3 to 4.
  t->CheckPoint();
  ASSERT_TRUE(Press("ObjectivePanelOkButton"));
  EXPECT_EQ(t->ObjectiveIndex, 4);
  EXPECT_TRUE(t->FlyTrigger1->GetComponent<game::MiniMapItem>()->removed);
  EXPECT_TRUE(On(t->HomeTrigger));
  EXPECT_TRUE(t->FlyButtonCircle->activeSelf());  // shown with its button

  t->TaskUpdate();
  EXPECT_EQ(t->ObjectiveIndex, 5);
  EXPECT_FALSE(On(t->JoystickIntroImage));
}

TEST_F(Tutorial, TheAttackHintLeavesTheLionAndItsPreyInView) {
  Start();
  ASSERT_TRUE(Press("ObjectivePanelOkButton"));
  ASSERT_TRUE(Press("JoystickIntroOkButton"));
  game::TriggerCheck::OnTutorialCheckPoint.Raise();
  ASSERT_TRUE(Press("ObjectivePanelOkButton"));
  ASSERT_TRUE(On(t->AttackButtonIntroImage));
  Frames(120);  // the camera settles behind the lion
  ASSERT_TRUE(t->Goat && game::GameManager::Instance && game::GameManager::Instance->ActivePlayer);
  const rt::Vec2 before = rt::Screen::Size();
  // The sizes cover 16:9 twice, 4:3 and 20:9, since both the card's rectangle and the projected
  // bodies shift with the shape of the screen.
  for (rt::Vec2 size : {rt::Vec2{1280, 720}, rt::Vec2{1024, 768}, rt::Vec2{1920, 1080}, rt::Vec2{2400, 1080}}) {
    rt::Screen::SetSize(size);
    const rt::Rect card = rt::ui::Rt(t->AttackButtonIntroImage.get())->ScreenRect(size);
    for (const rt::Transform* who : {&game::GameManager::Instance->ActivePlayer->transform(), &t->Goat->transform()}) {
      // The body's middle and its back, a metre up.
      for (float up : {0.5f, 1.0f}) {
        const rt::Vec3 sp = rt::WorldToScreen(who->position() + rt::Vec3{0, up, 0}, size);
        // A point at or behind the camera has no usable screen position, so the card cannot be
        // said to cover it.
        if (sp.z <= 0) continue;
        EXPECT_FALSE(card.Contains({sp.x, sp.y})) << who->gameObject().name << " at " << size.x << "x" << size.y;
      }
    }
  }
  // The screen size is shared by the whole program, so it is put back for later tests. The loop
  // uses only non-fatal checks, so a failure in it still reaches this line.
  rt::Screen::SetSize(before);
}

TEST_F(Tutorial, TheGoatStandsAcrossTheLionsPathTwoUnitsAheadWithFullHealth) {
  Start();
  ToTheGoat();
  auto* lion = &game::GameManager::Instance->ActivePlayer->transform();
  ASSERT_TRUE(On(t->Goat));
  // A lion at the origin facing +z would want the goat at (0, 0, 2). Only x and z are compared,
  // which leaves the height to the ground.
  const rt::Vec3 want = lion->position() + lion->forward() * 2.0f;
  const rt::Vec3 at = t->Goat->transform().position();
  EXPECT_NEAR(at.x, want.x, 0.05f);
  EXPECT_NEAR(at.z, want.z, 0.05f);
  // Wrapping keeps the difference positive across the 0/360 seam: with the lion at 300 and the
  // goat at 30 degrees, -270 becomes 90.
  const float turn = rt::WrapAngle360(t->Goat->transform().eulerAngles().y - lion->eulerAngles().y);
  EXPECT_NEAR(turn, 90.0f, 0.5f);
  auto* h = t->Goat->GetComponent<game::Kavo_Health>();
  // Checked first because a goat with both values at 0 would pass the equality below.
  EXPECT_GT(h->Health.CurrentValue, 0);
  EXPECT_EQ(h->Health.CurrentValue, h->Health.MaxValue);
  EXPECT_FALSE(On(t->AttackButtonIntroImage));
  EXPECT_TRUE(Clickable(t->ClawAttackButton));
  EXPECT_TRUE(On(t->ClawButonCircleImage));
  EXPECT_FALSE(On(t->FireButton));
}

TEST_F(Tutorial, TheSecondClawPressShowsFireAndLocksTheClaw) {
  Start();
  ToTheGoat();
  ASSERT_TRUE(Press("ClawAttackButton"));
  EXPECT_EQ(t->Pressed, 1);
  EXPECT_FALSE(On(t->FireButton));
  EXPECT_TRUE(On(t->ClawButonCircleImage));
  ASSERT_TRUE(Press("ClawAttackButton"));
  EXPECT_EQ(t->Pressed, 2);
  EXPECT_TRUE(On(t->FireButton));
  EXPECT_TRUE(On(t->FireButtonCircle));
  EXPECT_FALSE(On(t->ClawButonCircleImage));
  // A refused press must also leave the counter alone, hence the second check that Pressed is
  // still 2.
  EXPECT_FALSE(Press("ClawAttackButton"));  // not interactable any more
  EXPECT_EQ(t->Pressed, 2);
}

TEST_F(Tutorial, TheGoatsDeathCountsAsAKillAndOffersTheEatButton) {
  Start();
  ToTheGoat();
  // Two claw presses bring up the fire button, so the later checks that it is locked and its
  // circle hidden test a real change.
  Press("ClawAttackButton");
  Press("ClawAttackButton");
  // Taken before the kill so that only the gain is compared. If the achievement were missing, both
  // reads would give -1 and the check for one more would fail.
  const int kills = Ach(5);
  KillGoat();
  Frames(2);
  EXPECT_FALSE(Clickable(t->FireButton));
  EXPECT_FALSE(On(t->FireButtonCircle));
  EXPECT_FALSE(On(t->Joystick));
  EXPECT_TRUE(Clickable(t->EatButton));
  EXPECT_EQ(Ach(5), kills + 1);
  // Its carcass is the tutorial's, not the level's.
  EXPECT_EQ(game::GameManager::Instance->EnemyKilled, 0);
}

TEST_F(Tutorial, EatingHidesTheGoatAfterFourSecondsAndHighlightsJumpOneSecondLater) {
  Start();
  ToTheGoat();
  KillGoat();
  Frames(2);
  ASSERT_TRUE(Press("EatButton"));
  EXPECT_TRUE(t->Goat->GetComponentInChildren<game::MiniMapItem>(true)->removed);
  // The waits bracket each timer: 3.9 s is just short of the four seconds, 4.1 s just past them,
  // and 5.1 s just past the jump button's moment at five.
  Seconds(3.9f);
  EXPECT_TRUE(On(t->Goat));
  Seconds(0.2f);
  EXPECT_FALSE(On(t->Goat));
  EXPECT_TRUE(On(t->Joystick));
  EXPECT_FALSE(On(t->JumpButton));
  Seconds(1.0f);
  EXPECT_TRUE(Clickable(t->JumpButton));
  EXPECT_TRUE(On(t->JumpButtonCircleImage));
}

TEST_F(Tutorial, TheEatButtonTappedTwiceInOneFrameEatsOnce) {
  Start();
  ToTheGoat();
  KillGoat();
  Frames(2);
  const int xp = rt::Prefs::GetInt("Xp", 0);
  ASSERT_TRUE(Press("EatButton"));
  // Refused within the same frame and again a frame later, so the lock must take hold at the press
  // itself and last.
  EXPECT_FALSE(Press("EatButton"));
  Frames(1);
  EXPECT_FALSE(Press("EatButton"));
  EXPECT_EQ(Count(rt::LogKind::Sound, "play Eating"), 1);
  // With XpLvl at 1 a single meal gives 1 * 1 + 1 = 2 points; a second meal would show up as a
  // larger gain.
  EXPECT_EQ(rt::Prefs::GetInt("Xp", 0), xp + 1 * rt::Prefs::GetInt("XpLvl", 1) + 1);
  // One eating routine: the goat goes after four seconds, jump comes once.
  Seconds(5.1f);
  EXPECT_FALSE(On(t->Goat));
  EXPECT_TRUE(Clickable(t->JumpButton));
}

TEST_F(Tutorial, NextOnTheCompletionPanelTappedTwiceOpensLevelTwoNotALockedThree) {
  Start(1);
  game::TriggerCheck::OnTutorialFinish.Raise();
  // Long enough for the whole ending: about one second until the level ends and four more until
  // the panel opens.
  Seconds(5.2f);
  ASSERT_TRUE(On(t->TutorialCompletePanel));
  ASSERT_EQ(rt::Prefs::GetInt("lvlunlock", 0), 2);
  ASSERT_TRUE(Press("NextButton"));
  EXPECT_FALSE(Press("NextButton"));
  Frames(1);
  EXPECT_FALSE(Press("NextButton"));
  Press("HomeButton");  // the way out is taken already
  // Checked now and again after the scene has loaded, since a second accepted press could raise
  // the number at either moment.
  EXPECT_EQ(game::MainMenu::levelNumber, 2);
  ASSERT_TRUE(RunUntil([&] { return !rt::Engine::Get().scenes().pending(); }, 3));
  Frames(3);
  EXPECT_EQ(game::MainMenu::levelNumber, 2);
  EXPECT_EQ(rt::Engine::Get().scenes().activeIndex(), 2);
}

TEST_F(Tutorial, JumpBringsTheFlyButtonThreeSecondsLaterAndFlyingTwiceShowsTheFlightPointThenHome) {
  Start();
  // Enters at the jump step directly, which skips the check point and the goat.
  t->JumpButtonActive();
  ASSERT_TRUE(Press("JumpButton"));
  EXPECT_FALSE(Clickable(t->JumpButton));
  EXPECT_FALSE(On(t->JumpButtonCircleImage));
  Seconds(2.9f);
  EXPECT_FALSE(On(t->FlyButton));
  Seconds(0.2f);
  ASSERT_TRUE(Clickable(t->FlyButton));
  EXPECT_TRUE(On(t->FlyButtonCircle));

  ASSERT_TRUE(Press("FlyButton"));
  EXPECT_TRUE(t->Flyied);
  EXPECT_TRUE(game::GameUIManager::Instance->isFlying);
  EXPECT_FALSE(Clickable(t->FlyButton));
  EXPECT_FALSE(On(t->FlyButtonCircle));
  EXPECT_TRUE(On(t->FlyTrigger1));
  EXPECT_FALSE(On(t->HomeTrigger));

  // Setting the index by hand makes the next update take the step that follows the flight point,
  // which unlocks the fly button again.
  t->ObjectiveIndex = 3;  // back at the objective panel after the flight point
  t->TaskUpdate();
  ASSERT_TRUE(Clickable(t->FlyButton));
  Seconds(1.6f);  // the wings' own cooldown
  ASSERT_TRUE(Press("FlyButton"));
  // The same button toggles flight: the first press set isFlying, this one clears it and reveals
  // the way home.
  EXPECT_FALSE(game::GameUIManager::Instance->isFlying);
  EXPECT_FALSE(Clickable(t->FlyButton));
  EXPECT_TRUE(On(t->HomeTrigger));
}

struct Unlock {
  int before, after, achievement;  // achievement 9 and 19 progress after (-1: unchanged)
};

TEST_F(Tutorial, HomeEndsTheLevelOnceOnItsOwnPanelAndOpensLevelTwoOnlyWhenItIsTheFurthest) {
  // Finishing level 1 opens level 2 only from a saved value of 1. A player already at 5 stays at
  // 5, and a value of 0 stays at 0.
  for (const Unlock& c : {Unlock{1, 2, 2}, Unlock{5, 5, -1}, Unlock{0, 0, -1}}) {
    SCOPED_TRACE(c.before);
    // The fixture is rebuilt by hand for each case, and the log is cleared so that the counts of
    // one sound apply to this case alone.
    TearDown();
    SetUp();
    log_.clear();
    Start(c.before);
    const int ach9 = Ach(9), ach19 = Ach(19);
    int ends = 0;
    // The callback refers to the local counter, so it has to be removed by its id before this
    // round of the loop ends.
    const int id = game::GameManager::OnGameEnd.Add([&] { ++ends; });
    game::TriggerCheck::OnTutorialFinish.Raise();
    game::TriggerCheck::OnTutorialFinish.Raise();  // counts once
    EXPECT_TRUE(game::GameManager::IsCompleted);
    EXPECT_EQ(Count(rt::LogKind::Sound, "play CheckPoint"), 1);
    Frames(2);
    EXPECT_FALSE(On(t->Joystick));
    // Just under one second after the finish the level has not ended; 0.1 s later it has, exactly
    // once.
    Seconds(0.95f);
    EXPECT_EQ(ends, 0);
    Seconds(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Count(rt::LogKind::Sound, "play WinLevel"), 1);
    Seconds(3.9f);
    EXPECT_FALSE(On(t->TutorialCompletePanel));
    // The unlock is saved together with the panel, not at the finish: nothing has changed at about
    // 4.95 s, and both are there at about 5.15 s.
    EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), c.before);
    Seconds(0.2f);
    EXPECT_TRUE(On(t->TutorialCompletePanel));
    EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), c.after);
    // For -1 the progress must equal what was read after Start, because a replayed level earns
    // nothing.
    EXPECT_EQ(Ach(9), c.achievement < 0 ? ach9 : c.achievement);
    EXPECT_EQ(Ach(19), c.achievement < 0 ? ach19 : c.achievement);
    // The ordinary result screens never open and no reward is logged.
    auto* ui = game::GameUIManager::Instance;
    using P = game::GameUIManager::_panelType;
    Seconds(5);
    EXPECT_FALSE(ui->PanelShown(P::LevelCompletePanel));
    EXPECT_FALSE(ui->PanelShown(P::LevelFailedPanel));
    EXPECT_FALSE(LoggedContaining(rt::LogKind::Event, "GameOver"));
    EXPECT_EQ(ends, 1);
    game::GameManager::OnGameEnd.Remove(id);
  }
}

TEST_F(Tutorial, TheTimerNeverRunsAndNoStoryIsTold) {
  Start();
  ToTheGoat();
  Seconds(10);
  auto* tm = game::TimeManager::Instance;
  ASSERT_NE(tm, nullptr);
  EXPECT_FALSE(tm->IstimeStart);
  const float remaining = tm->RemainingTime;
  Seconds(5);
  // Exact equality is right for this float, as a timer that does not run leaves the value
  // untouched.
  EXPECT_EQ(tm->RemainingTime, remaining);
  EXPECT_FALSE(game::GameUIManager::Instance->PanelShown(game::GameUIManager::_panelType::StoryTellPanel));
}

}  // namespace

namespace {

struct BadContent {
  const char* what;
  const char* patch;  // a JSON merge patch over the shipped tutorial
  const char* field;  // named in the message
};

TEST(TutorialContent, ShippedContentReadsAndEachFaultNamesItsField) {
  rt::Content::Reset();
  const rt::Json shipped = rt::Content::Load("levels/tutorial.json");
  EXPECT_NO_THROW((void)game::ParseTutorial(rt::ContentReader(shipped, "content/levels/tutorial.json")));
  // In a merge patch a null removes the key and a nested object changes only the keys it names.
  // The "no home" case thus drops HomeTrigger alone and keeps the other check points, so each case
  // carries a single fault.
  for (const BadContent& c : {
           BadContent{"another level", R"({"level": 2})", "level"},
           BadContent{"no objective", R"({"objectiveText": null})", "objectiveText"},
           BadContent{"unknown species", R"({"goat": "Dragon"})", "goat"},
           BadContent{"no home", R"({"checkPoints": {"HomeTrigger": null}})", "HomeTrigger"},
           BadContent{"start inside", R"({"checkPoints": {"Trigger1st": {"place": "den", "x": 1, "z": 1}}})",
                      "Trigger1st"},
           BadContent{"stray field", R"({"checkPoints": {"Trigger4th": {"x": 0, "z": 0}}})", "Trigger4th"},
           BadContent{"no text", R"({"texts": {"ok": null}})", "ok"},
       }) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that faults do not pile up from one patch to the next.
    rt::Json bad = shipped;
    bad.merge_patch(rt::Json::parse(c.patch));
    try {
      (void)game::ParseTutorial(rt::ContentReader(bad, "content/levels/tutorial.json"));
      // Reached only if the parser did not throw, so wrongly accepted content fails the case.
      ADD_FAILURE() << "accepted";
    } catch (const rt::ContentError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("content/levels/tutorial.json"), std::string::npos) << m;
      EXPECT_NE(m.find(c.field), std::string::npos) << m;
    }
  }
  rt::Content::Reset();
}

}  // namespace
