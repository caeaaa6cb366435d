/*
 * Turns taps on the in-game buttons into actions of the lion, and shows and hides the controls,
 * bars, panels and texts around them. The lion is looked up through GameManager at each tap, and a
 * control tap with a dead or absent lion does nothing. An accepted ability tap also starts
 * AbilityUseCo, which locks the button and drains its fill; Fire then recharges by itself, while
 * Hunt waits for HuntEnd. Delayed changes run as routines, and isGameOver is the flag that ends
 * the stamina updates.
 */
#include "hud/GameUIManager.h"

#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "hud/BlurEffect.h"
#include "hud/FillImageEffect.h"
#include "hud/TypeWriterEffect.h"
#include "lion/LionMainController.h"
#include "loop/Time.h"
#include "menus/AudioManager.h"
#include "menus/LevelAds.h"
#include "menus/MainMenu.h"
#include "prefs/Prefs.h"
#include "rewards/NewsChain.h"
#include "session/GameManager.h"
#include "session/LevelObjectivesChecker.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace game {
namespace {

LionMainController* Lion() {
  return GameManager::Instance ? GameManager::Instance->My_BlendTreeController.get() : nullptr;
}

// The lion the controls drive: none once it is dead, so its last two seconds
// bring no swing, breath, hunt, jump, flight or meal.
LionMainController* LivingLion() {
  LionMainController* lion = Lion();
  return lion && !lion->IsDead() ? lion : nullptr;
}

}  // namespace

GameUIManager* GameUIManager::Instance = nullptr;

void GameUIManager::OnCreate() {
  LevelAds::CloseBanner();
  if (!Instance) Instance = this;
  // The level opens with the controls hidden; a later UserInteraction(true) hands them over.
  UserInteraction(false);
  if (auto* panel = PanelObject(_panelType::StoryTellPanel))
    typeWriterEffect = panel->GetComponentInChildren<TypeWriterEffect>(true);
  // Operations content binds to buttons and events (the rewarded video's
  // raise among them).
  RegisterOperation("Reward2x", [this] { Reward2x(); });
  RegisterOperation("ButtonSound", [this] { ButtonSound(); });
  RegisterOperation("PauseButton", [this] { PauseButton(); });
  RegisterOperation("ResumeButton", [this] { ResumeButton(); });
  RegisterOperation("HomeButton", [this] { HomeButton(); });
  RegisterOperation("RestartButton", [this] { RestartButton(); });
  RegisterOperation("NextButton", [this] { NextButton(); });
  RegisterOperation("OpenScroll", [this] { OpenScroll(); });
}

void GameUIManager::OnBegin() {
  const bool career = rt::Prefs::GetInt("ModeToPlay", 0) == 0;
  SetShown(TaskButtons, career && MainMenu::levelNumber != 1);
}

void GameUIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameUIManager::SetShown(const rt::Ref<rt::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

rt::SceneObject* GameUIManager::PanelObject(_panelType pT) const {
  // A negative value turns into a huge index here, so the one bounds check below covers both ends.
  const auto i = static_cast<size_t>(pT);
  return i < Panels.size() ? Panels[i].Prefab.get() : nullptr;
}

bool GameUIManager::PanelShown(_panelType pT) const {
  auto* p = PanelObject(pT);
  return p && p->activeInHierarchy();
}

void GameUIManager::SetInteractable(_buttonType bT, bool on) {
  const auto i = static_cast<size_t>(bT);
  if (i < Buttons.size() && Buttons[i].Btn) Buttons[i].Btn->interactable = on;
}

void GameUIManager::SetFill(_buttonType bT, float fill) {
  const auto i = static_cast<size_t>(bT);
  if (i < Buttons.size() && Buttons[i].FillImg) Buttons[i].FillImg->fillAmount = fill;
}

// ---- controls ----

void GameUIManager::ClawAttack() {
  auto* lion = LivingLion();
  if (!lion) return;
  lion->Attack();
  StartRoutine(AbilityUseCo(_buttonType::Attack, 1, 1));
}

void GameUIManager::Jump() {
  auto* lion = LivingLion();
  if (!lion) return;
  lion->Jump(false);
  StartRoutine(AbilityUseCo(_buttonType::Jump, 2, 1));
}

void GameUIManager::FireAttack() {
  auto* lion = LivingLion();
  if (!lion) return;
  lion->FireAttack();
  StartRoutine(AbilityUseCo(_buttonType::Fire, 2, 1));
}

void GameUIManager::HuntAttack() {
  auto* lion = LivingLion();
  if (!lion) return;
  lion->HuntAttack();
  StartRoutine(AbilityUseCo(_buttonType::Hunt, 9, 1));
  // Attack and Jump stay usable during a hunt, while Fire, Fly and Hunt lock. The 9-second drain
  // started above does not unlock Hunt when it ends.
  InteractAllBtns(true, true);
}

void GameUIManager::Fly() {
  auto* lion = LivingLion();
  if (!lion) return;
  isFlying = !isFlying;
  lion->FlyButton(isFlying);
  // Hidden on take-off and on landing alike; this method does not bring them back.
  AttackButtonsSet(false);
  if (FlyingSlider) FlyingSlider->gameObject().SetActive(isFlying);
  if (CameraManager::Instance) CameraManager::Instance->SwitchVCam(isFlying ? _vCamTypes::Fly : _vCamTypes::Ground);
  StartRoutine(AbilityUseCo(_buttonType::Fly, 1.5f, 1));
}

void GameUIManager::Eat() {
  auto* lion = LivingLion();
  if (!lion || GameManager::IsCompleted) return;  // no meal once the level has ended
  lion->Eat();
  StartRoutine(TurnOff(EatButton.get(), false, 0));
}

void GameUIManager::ButtonSound() { PlaySound("ButtonClick"); }

void GameUIManager::PauseButton() {
  PlaySound("ButtonClick");
  ManagePanel(_panelType::PausePanel, true);
  // Time stands still until ResumeButton or one of the leave buttons sets the scale back to 1.
  rt::Time::SetTimeScale(0);
}

void GameUIManager::ResumeButton() {
  PlaySound("ButtonClick");
  rt::Time::SetTimeScale(1);
  ManagePanel(_panelType::PausePanel, false);
}

// ---- showing and hiding ----

void GameUIManager::UserInteraction(bool Active) {
  playerInControl_ = Active;
  SetShown(JoyStick, Active);
  SetShown(FlyButtons, Active);
  AttackButtonsSet(Active);
  // Goes off whichever way the controls go, so a meal has to be offered afresh through
  // EatButtonSet.
  StartRoutine(TurnOff(EatButton.get(), false, 0));
}

void GameUIManager::AttackButtonsSet(bool Active) {
  SetShown(AttackButtons, Active);
  SetShown(AbilityButtons, Active);
}

void GameUIManager::AbilityButtonsSet(bool Active) { SetShown(AbilityButtons, Active); }
void GameUIManager::FlyButtonsSet(bool Active) { SetShown(FlyButtons, Active); }
void GameUIManager::PlayerSwitchSet(bool Active) { SetShown(PlayerSwitchBtn, Active); }

void GameUIManager::EatButtonSet(bool Active, float Wait) { StartRoutine(TurnOff(EatButton.get(), Active, Wait)); }

void GameUIManager::DrinkButtonSet(bool Active) { StartRoutine(TurnOff(DrinkButton.get(), Active, 0)); }

// The last call to finish wins, not the last one made: if "on" is asked for with a wait of 2
// seconds and "off" right after with 0, the button ends up on. Even a wait of 0 takes effect in
// the next frame, so callers do not see the change at once.
rt::Routine GameUIManager::TurnOff(rt::SceneObject* button, bool Active, float Wait) {
  // The Ref is what gets tested after the wait, as the button may have been destroyed by then.
  rt::Ref<rt::SceneObject> target = button;
  if (Wait <= 0)
    co_await rt::NextFrame();
  else
    co_await rt::Wait(Wait);
  if (target) target->SetActive(Active);
}

// ---- cooldowns ----

rt::Routine GameUIManager::AbilityUseCo(_buttonType bT, float pressedTime, float ReloadTime) {
  SetInteractable(bT, false);
  SetFill(bT, 1);
  float elapsed = 0;
  while (elapsed < pressedTime) {
    // Drains from full: half a second into a 2-second press leaves 0.75.
    SetFill(bT, 1 - elapsed / pressedTime);
    co_await rt::EndOfFrame();
    elapsed += rt::Time::deltaTime();
  }
  // Lion is used rather than LivingLion, so the search ends even if the lion died during the 9
  // seconds. The button stays locked here; HuntEnd starts its recharge.
  if (bT == _buttonType::Hunt) {
    if (auto* lion = Lion()) lion->isHunting = false;  // ends the target search
  } else if (bT == _buttonType::Fire) {
    StartRoutine(AbilityChargeCo(_buttonType::Fire, ReloadTime));
  } else {
    SetInteractable(bT, true);
  }
}

// Fills the button back up and only then unlocks it: 3 seconds into a 12-second charge shows 0.25.
// A time of 0 skips the loop, so nothing is divided by zero.
rt::Routine GameUIManager::AbilityChargeCo(_buttonType bT, float time) {
  float elapsed = 0;
  while (elapsed < time) {
    SetFill(bT, elapsed / time);
    co_await rt::EndOfFrame();
    elapsed += rt::Time::deltaTime();
  }
  SetInteractable(bT, true);
}

void GameUIManager::InteractAllBtns(bool Active, bool isHunting) {
  for (auto& b : Buttons) {
    if (!b.Btn) continue;
    // These three follow isHunting and ignore Active; the other buttons and the slider follow
    // Active.
    const bool huntLocked =
        b.PanelType == _buttonType::Fire || b.PanelType == _buttonType::Fly || b.PanelType == _buttonType::Hunt;
    b.Btn->interactable = huntLocked ? !isHunting : Active;
  }
  if (FlyingSlider) FlyingSlider->interactable = Active;
}

void GameUIManager::HuntEnd() { StartRoutine(AbilityChargeCo(_buttonType::Hunt, 12)); }

void GameUIManager::BlurSwitch() {
  if (Blur) Blur->blurIt();
}

// On the ground, or with no slider, the caller gets a fixed -13 instead of a reading.
float GameUIManager::GetFlySliderValue() const {
  if (isFlying && FlyingSlider) return FlyingSlider->value();
  return -13;
}

// ---- bars ----

void GameUIManager::SetHealthFill(const FillBar& H) {
  // Only the address is kept, so the bar must live as long as this manager uses it.
  Health = &H;
  UpdateHealthFill();
}

void GameUIManager::UpdateHealthFill() {
  if (HealthBar && Health) HealthBar->FillAmount(*Health, 1);
}

// Refreshes the bar about twenty times a second. It ends for good once the lion is gone or the
// game is over, so another lion needs its own StartStaminaCo.
rt::Routine GameUIManager::StaminaCo(LionMainController* mBTC) {
  rt::Ref<LionMainController> lion = mBTC;
  for (;;) {
    if (isGameOver) co_return;
    co_await rt::Wait(0.05f);
    // A level that ended during the wait shows nothing more.
    if (!lion || isGameOver) co_return;
    if (StaminaBar) StaminaBar->FillAmountDirect(lion->Stamina);
  }
}

void GameUIManager::StartStaminaCo(LionMainController* mBTC) { StartRoutine(StaminaCo(mBTC)); }

// ---- panels and texts ----

void GameUIManager::ManagePanel(_panelType pT, bool doActivate) {
  if (auto* p = PanelObject(pT)) p->SetActive(doActivate);
}

void GameUIManager::ActivateStoryLines(const std::vector<std::string>& StoryLines) {
  ManagePanel(_panelType::StoryTellPanel, true);
  if (typeWriterEffect) typeWriterEffect->StartStory(StoryLines);
}

void GameUIManager::UpdateObjective() {
  if (TaskdetailsText && LevelObjectivesChecker::Instance)
    TaskdetailsText->text = LevelObjectivesChecker::Instance->ObjectiveText;
}

void GameUIManager::OpenScroll() { SetShown(Scroll, true); }

void GameUIManager::NextTask(int B) {
  TaskNum += 1;
  // B works as the number of tasks: with 3, counting from 0, the first two calls open the scroll
  // and the third does not.
  if (TaskNum != B) OpenScroll();
}

void GameUIManager::BringEmHome(const std::string& Who) {
  OpenScroll();
  if (TaskdetailsText) TaskdetailsText->text = " Bring Your " + Who + " Home  ";
}

void GameUIManager::Describe(rt::Json& out) const {
  rt::Json shown = rt::Json::array();
  // Must follow the order of _panelType; a new panel needs a name here and a higher loop bound
  // below.
  static const char* kPanelNames[] = {"PausePanel", "FreeModeCompletePanel", "LevelCompletePanel",
                                      "LevelFailedPanel", "StoryTellPanel"};
  for (int i = 0; i < 5; ++i)
    if (PanelShown(static_cast<_panelType>(i))) shown.push_back(kPanelNames[i]);
  out["panels"] = std::move(shown);
  out["isGameOver"] = isGameOver;
  out["isFlying"] = isFlying;
  out["TaskNum"] = TaskNum;
  out["SceneToLoad"] = SceneToLoad;
  out["win"] = win;
  out["reward"] = reward;
}

}  // namespace game
