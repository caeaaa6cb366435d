#pragma once
// The in-game interface: the controls that drive the lion with their
// cooldowns, the bars, the objective texts, the pause and story panels and the
// result screens of the level's end.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "hud/FillBar.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
class Transform;
class Text;
class Image;
class Button;
class Slider;
class Animator;
}  // namespace rt

namespace game {

class BlurEffect;
class TypeWriterEffect;
class FillImageEffect;
class LionMainController;

class GameUIManager : public rt::Behaviour {
 public:
  enum class _panelType {
    PausePanel = 0,
    FreeModeCompletePanel = 1,
    LevelCompletePanel = 2,
    LevelFailedPanel = 3,
    StoryTellPanel = 4,
  };
  enum class _buttonType { Attack = 0, Fire = 1, Jump = 2, Fly = 3, Hunt = 4 };

  struct _panel {
    _panelType PanelType = _panelType::PausePanel;
    rt::Ref<rt::SceneObject> Prefab;
  };
  struct _button {
    _buttonType PanelType = _buttonType::Attack;
    rt::Ref<rt::Button> Btn;
    rt::Ref<rt::Image> FillImg;
  };

  rt::Ref<rt::Transform> Canvas;
  std::vector<_panel> Panels;  // indexed by _panelType
  rt::Ref<rt::SceneObject> JoyStick;
  rt::Ref<rt::SceneObject> AbilityButtons;
  rt::Ref<rt::SceneObject> AttackButtons;
  rt::Ref<rt::SceneObject> FlyButtons;
  rt::Ref<BlurEffect> Blur;
  rt::Ref<TypeWriterEffect> StoryPanel;
  std::vector<_button> Buttons;  // indexed by _buttonType
  rt::Ref<rt::SceneObject> EatButton, DrinkButton;
  rt::Ref<rt::SceneObject> NextLevelButton;
  rt::Ref<rt::SceneObject> PlayerSwitchBtn;
  std::string FlyUp, FlyDown;  // sprite names
  rt::Ref<rt::SceneObject> killTextContainer, Cointextcontainer;
  rt::Ref<rt::Text> StartObjectiveText, TaskdetailsText;
  rt::Ref<rt::SceneObject> TaskDetailPanel, TaskButtons;
  std::vector<rt::Ref<rt::SceneObject>> TaskButton, TaskCheckMark;
  rt::Ref<rt::SceneObject> Scroll;
  rt::Ref<rt::Text> LevelCompleteText, TotalRewardText, FreeMTotalReward, LevelFailRewardText;
  rt::Ref<rt::Text> HealthIncreaseText, KillText, cointext;
  rt::Ref<FillImageEffect> HealthBar, StaminaBar;
  rt::Ref<rt::Slider> FlyingSlider;
  rt::Ref<rt::Animator> HealthTextContainer;
  rt::Ref<TypeWriterEffect> typeWriterEffect;
  int SceneToLoad = 1;
  bool isGameOver = false;
  static GameUIManager* Instance;
  int TaskNum = 0;
  const FillBar* Health = nullptr;  // the lion's own bar
  bool isFlying = false;
  bool win = false;
  int reward = 0;
  // The coins the result panel shows as paid for this level; a raise adds to it.
  int shownReward = 0;

  // Controls (bound to the on-screen buttons).
  void ClawAttack();
  void Jump();
  void FireAttack();
  void HuntAttack();
  void Fly();
  void Eat();
  void PauseButton();
  void ResumeButton();
  void ButtonSound();

  void UserInteraction(bool Active);
  // The controls are out: no story, cut-scene or result in the way.
  bool PlayerInControl() const { return playerInControl_; }
  void AttackButtonsSet(bool Active);
  void AbilityButtonsSet(bool Active);
  void FlyButtonsSet(bool Active);
  void PlayerSwitchSet(bool Active);
  void EatButtonSet(bool Active, float Wait);
  void DrinkButtonSet(bool Active);
  rt::Routine TurnOff(rt::SceneObject* button, bool Active, float Wait);
  void InteractAllBtns(bool Active, bool isHunting);
  void HuntEnd();
  void BlurSwitch();
  float GetFlySliderValue() const;
  void FlyUpSprite(bool GoingUp) { (void)GoingUp; }
  void SetHealthFill(const FillBar& H);
  void UpdateHealthFill();
  rt::Routine StaminaCo(LionMainController* mBTC);
  void StartStaminaCo(LionMainController* mBTC);
  void ManagePanel(_panelType pT, bool doActivate);
  void ActivateStoryLines(const std::vector<std::string>& StoryLines);
  void UpdateObjective();
  void OpenScroll();
  void NextTask(int B);
  void BringEmHome(const std::string& Who);

  rt::Routine AbilityUseCo(_buttonType bT, float pressedTime, float ReloadTime);
  rt::Routine AbilityChargeCo(_buttonType bT, float time);

  // The level's end.
  void GameOver(bool Win, int Reward);
  void ShowGameOverPanel();
  rt::Routine LevelCompleteCo(int Reward, int multiplier);
  rt::Routine FreeModeCompleteCo(int Reward, int multiplier);
  rt::Routine LevelFailedCo(int Reward, int multiplier);
  void Reward2x();
  rt::Routine Reward2xCo();
  void HomeButton();
  void RestartButton();
  void NextButton();
  void LoadingLevel();
  void LoadLevel();

  rt::SceneObject* PanelObject(_panelType pT) const;
  bool PanelShown(_panelType pT) const;

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void SetShown(const rt::Ref<rt::SceneObject>& obj, bool on);
  void SetInteractable(_buttonType bT, bool on);
  void SetFill(_buttonType bT, float fill);
  bool StartLeaving();
  bool resultShown_ = false;  // one result sequence per level
  bool playerInControl_ = true;
  bool leaving_ = false;      // a home, restart or next button has been taken
};

}  // namespace game
