/*
 * Leads the player through the first level one lesson at a time: moving, attacking, eating,
 * jumping, flying and reaching home. Two kinds of progress interlock: TaskUpdate advances
 * ObjectiveIndex when a panel is confirmed, while button presses, the goat's death and timed
 * routines reveal the next control in between. Check points reach it through TriggerCheck's
 * listeners and reopen the objective panel, whose OK button takes the next step. The ending shares
 * GameManager::IsCompleted, so it runs once and blocks an ordinary GameOver from then on.
 */
#include "session/GameTutorial.h"

#include "anim/Animator.h"
#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "loop/Time.h"
#include "math/Quat.h"
#include "menus/AudioManager.h"
#include "menus/MainMenu.h"
#include "prefs/Prefs.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "session/GameManager.h"
#include "session/TriggerCheck.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "wildlife/EnemyAI.h"

namespace game {
namespace {

void Show(const rt::Ref<rt::SceneObject>& o, bool on) {
  // Unset references are skipped, so a scene may leave out a piece without stopping the tutorial.
  if (o) o->SetActive(on);
}

void Interactable(const rt::Ref<rt::SceneObject>& o, bool on) {
  if (!o) return;
  // The button stays visible and only stops or starts reacting; objects without a Button are left
  // alone.
  if (auto* b = o->GetComponent<rt::Button>()) b->interactable = on;
}

// A check point leaves the map for good and is hidden.
void Retire(const rt::Ref<rt::SceneObject>& o) {
  if (!o) return;
  RemoveMapItem(o.get());
  o->SetActive(false);
}

bool Shown(const rt::Ref<rt::SceneObject>& o) { return o && o->activeSelf(); }

}  // namespace

GameTutorial* GameTutorial::Instance = nullptr;

void GameTutorial::OnCreate() {
  Instance = this;
  // Operations content binds to the tutorial's buttons and the goat's death.
  RegisterOperation("ObjectivePanelOkButton", [this] { ObjectivePanelOkButton(); });
  RegisterOperation("JoystickIntroOkButton", [this] { JoystickIntroOkButton(); });
  RegisterOperation("AttakIntroImageOkButton", [this] { AttakIntroImageOkButton(); });
  RegisterOperation("OnClawAttackButtonPress", [this] { OnClawAttackButtonPress(); });
  RegisterOperation("OnGoatDeth", [this] { OnGoatDeth(); });
  RegisterOperation("EatButtonFun", [this] { EatButtonFun(); });
  RegisterOperation("OnJumpButtonPress", [this] { OnJumpButtonPress(); });
  RegisterOperation("ONFlyButtonClick", [this] { ONFlyButtonClick(); });
  RegisterOperation("CheckPoint", [this] { CheckPoint(); });
  RegisterOperation("ONTutorialCompleteTrigger", [this] { ONTutorialCompleteTrigger(); });
}

void GameTutorial::OnEnable() {
  // The lion's body sensor reports the check points and home.
  checkPointListener_ = TriggerCheck::OnTutorialCheckPoint.Add([this] { CheckPoint(); });
  finishListener_ = TriggerCheck::OnTutorialFinish.Add([this] { ONTutorialCompleteTrigger(); });
}

void GameTutorial::OnDisable() {
  TriggerCheck::OnTutorialCheckPoint.Remove(checkPointListener_);
  TriggerCheck::OnTutorialFinish.Remove(finishListener_);
  // Cleared so that old handles are not kept once the listeners are gone; OnEnable fetches new
  // ones.
  checkPointListener_ = finishListener_ = 0;
}

void GameTutorial::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameTutorial::OnBegin() {
  Instance = this;
  Show(TutorialAttckButtons, true);
  if (ObjectiveText) ObjectiveText->text = ObjectiveTextString;
  Show(ObjectivePanel, true);
  // Interaction stays off while the panel is read; GameManager::objOK is the operation that turns
  // it on again.
  if (GameUIManager::Instance) GameUIManager::Instance->UserInteraction(false);
  Show(Joystick, true);
}

// ---- the step machine ----

void GameTutorial::ObjectivePanelOkButton() {
  // One button serves each showing of the panel: confirming it at the start runs step 0, after the
  // first check point step 2 and after the flight check point step 3. Step 1 comes from the
  // joystick hint's own button.
  PlaySound("ButtonClick");
  Show(ObjectivePanel, false);
  Show(Joystick, true);
  TaskUpdate();
}

void GameTutorial::JoystickIntroOkButton() {
  PlaySound("ButtonClick");
  TaskUpdate();
}

void GameTutorial::TaskUpdate() {
  // The index moves on before the step runs, and it keeps counting past 3, where further calls do
  // nothing. Steps depend purely on the number of calls, so an extra TaskUpdate would skip a
  // lesson.
  const int step = ObjectiveIndex++;
  switch (step) {
    case 0:
      Show(JoystickIntroImage, true);
      break;
    case 1:
      Show(JoystickIntroImage, false);
      Show(JoyStickHandImage, true);
      Show(Joystick, true);
      Show(GoToCheckPoint, true);
      Show(Trigger1st, true);
      break;
    case 2:
      // The check point is retired when the panel is confirmed, not on arrival; until then the
      // open panel is what rejects repeated reports.
      Retire(Trigger1st);
      Show(JoyStickHandImage, false);
      Show(AttackButtonIntroImage, true);
      break;
    case 3:
      Retire(FlyTrigger1);
      // ONFlyButtonClick disabled this button on the first flight; it is enabled again for the
      // flight home.
      Interactable(FlyButton, true);
      Show(FlyButtonCircle, true);
      Show(HomeTrigger, true);
      break;
    default:
      break;
  }
}

void GameTutorial::CheckPoint() {
  // The lion's body and sensor both report the same arrival; one counts.
  if (Shown(ObjectivePanel)) return;
  PlaySound("CheckPoint");
  // Reached: the hint that led here would only cover the panel.
  Show(GoToCheckPoint, false);
  // Opening the panel also arms the guard above: further arrivals are ignored until the OK button
  // hides it.
  Show(ObjectivePanel, true);
  Show(Joystick, false);
}

// ---- the goat ----

void GameTutorial::AttakIntroImageOkButton() {
  Show(AttackButtonIntroImage, false);
  Show(TutorialAttckButtons, true);
  Show(Goat, true);
  if (Goat) {
    if (auto* ai = Goat->GetComponent<EnemyAI>()) ai->SetInitData(0, nullptr, Role::None);
    auto* gm = GameManager::Instance;
    if (gm && gm->ActivePlayer) {
      // Across the lion's path, two units ahead.
      const rt::Transform& lion = gm->ActivePlayer->transform();
      Goat->transform().SetPosition(lion.position() + lion.forward() * 2.0f);
      // Built from the yaw alone, so a lion standing on a slope does not tilt the goat.
      Goat->transform().SetRotation(rt::Quat::Euler(0, lion.eulerAngles().y + 90.0f, 0));
    }
  }
  Show(ClawAttackButton, true);
  Show(ClawButonCircleImage, true);
}

void GameTutorial::OnClawAttackButtonPress() {
  Pressed += 1;
  // Tests for exactly 2, so the fire button is introduced once and later presses only raise the
  // count.
  if (Pressed == 2) FireButtonActive();
}

void GameTutorial::FireButtonActive() {
  Show(ClawButonCircleImage, false);
  Interactable(ClawAttackButton, false);
  Show(FireButton, true);
  Show(FireButtonCircle, true);
}

void GameTutorial::OnGoatDeth() {
  Show(FireButtonCircle, false);
  Interactable(FireButton, false);
  if (Goat)
    if (auto* anim = Goat->GetComponent<rt::Animator>()) anim->SetTrigger("Death");
  Show(Joystick, false);
  Show(EatButton, true);
  // Normally done already by the second claw press; repeated here for a goat that dies before
  // that.
  Interactable(ClawAttackButton, false);
  // The goat counts as a kill like any animal.
  if (DailyTaskManager::Instance) DailyTaskManager::Instance->Inc(taskType::Kill, 1);
  if (auto* ach = AchievementManager::Instance) {
    ach->AchProgress(5, 1);
    ach->AchProgress(14, 1);
    ach->AchProgress(21, 1);
  }
}

void GameTutorial::EatButtonFun() {
  Show(FireButtonCircle, false);
  PlaySound("ButtonClick");
  StartRoutine(EaatingCo());
}

rt::Routine GameTutorial::EaatingCo() {
  // The map marker goes at once, while the goat stays visible for the 4 seconds of eating. The
  // joystick returns when it vanishes, and the jump button follows a second later.
  RemoveMapItem(Goat.get());
  co_await rt::Wait(4.0f);
  Show(Goat, false);
  Show(Joystick, true);
  co_await rt::Wait(1.0f);
  JumpButtonActive();
}

// ---- jump and flight ----

void GameTutorial::JumpButtonActive() {
  Show(JumpButton, true);
  Show(JumpButtonCircleImage, true);
}

void GameTutorial::OnJumpButtonPress() {
  // Disabled on the first press, so FlyButtonCo is not started again while its 3 second wait runs.
  Interactable(JumpButton, false);
  Show(JumpButtonCircleImage, false);
  StartRoutine(FlyButtonCo());
}

rt::Routine GameTutorial::FlyButtonCo() {
  co_await rt::Wait(3.0f);
  Show(FlyButton, true);
  Show(FlyButtonCircle, true);
}

void GameTutorial::ONFlyButtonClick() {
  Interactable(FlyButton, false);
  Show(FlyButtonCircle, false);
  // The first flight leads to the flight check point. The second, possible once step 3 has enabled
  // the button again, leads home.
  if (!Flyied) {
    Flyied = true;
    Show(FlyTrigger1, true);
    Show(GoToCheckPoint, true);
  } else {
    Show(HomeTrigger, true);
  }
}

// ---- the end ----

void GameTutorial::ONTutorialCompleteTrigger() {
  if (GameManager::IsCompleted) return;  // home counts once
  // Set here although GameEnder sets it again a second later: without it, a second arrival during
  // that wait would start another finish, and a late GameOver would get through.
  GameManager::IsCompleted = true;
  PlaySound("CheckPoint");
  StartRoutine(TutorialFinish());
}

rt::Routine GameTutorial::TutorialFinish() {
  if (GameUIManager::Instance) GameUIManager::Instance->UserInteraction(false);
  if (CameraManager::Instance) CameraManager::Instance->ActivateWinCam();
  co_await rt::Wait(1.0f);
  // Listeners hear of the end one second in, after the win camera has been activated; the
  // completion panel follows four seconds later.
  if (GameManager::Instance) GameManager::Instance->GameEnder();
  PlaySound("WinLevel");
  co_await rt::Wait(4.0f);
  Show(TutorialCompletePanel, true);
  // Only the furthest level reached opens the next one: a replay changes nothing.
  const int level = MainMenu::levelNumber;
  // With 1 stored, finishing level 1 stores 2. With 4 stored, a replay of level 1 changes neither
  // the value nor the achievements.
  if (rt::Prefs::GetInt("lvlunlock", 0) == level) {
    rt::Prefs::SetInt("lvlunlock", level + 1);
    if (auto* ach = AchievementManager::Instance) {
      ach->AchProgressDirect(9, level + 1);
      ach->AchProgressDirect(19, level + 1);
    }
  }
  co_await rt::Wait(1.0f);
  rt::Time::SetTimeScale(1);
}

void GameTutorial::Describe(rt::Json& out) const {
  out["Pressed"] = Pressed;
  out["ObjectiveIndex"] = ObjectiveIndex;
  out["Flyied"] = Flyied;
  out["ObjectiveTextString"] = ObjectiveTextString;
  rt::Json shown = rt::Json::array();
  // Takes pointers to the references instead of copying them. Unset or hidden pieces are left out,
  // so the list tells which lesson is on screen.
  for (const auto* o : {&ObjectivePanel, &JoystickIntroImage, &JoyStickHandImage, &AttackButtonIntroImage,
                        &ClawAttackButton, &FireButton, &JumpButton, &FlyButton, &ClawButonCircleImage,
                        &FireButtonCircle, &JumpButtonCircleImage, &FlyButtonCircle, &EatButton, &Trigger1st,
                        &FlyTrigger1, &GoToCheckPoint, &Goat, &HomeTrigger, &TutorialCompletePanel})
    if (Shown(*o)) shown.push_back((*o)->name);
  out["shown"] = std::move(shown);
}

}  // namespace game
