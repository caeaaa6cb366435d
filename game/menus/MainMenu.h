#pragma once
// The main menu (scene 1): the chain of panels main menu -> lion selection ->
// mode selection -> level selection, the career levels unlocked so far six
// to a page, free mode once career level 5 is reached, the background load
// of the gameplay scene with its progress bar, and the ad, store-link and
// free-video hooks. levelNumber tells the gameplay scene which career level
// to build.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class MainMenu : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> MainMenuPanel, PlayerSelectionPanel, ModeSelectionPanel, LevelSelectionPanel;
  rt::Ref<rt::SceneObject> LoadingScreen;
  std::vector<rt::Ref<rt::Button>> LvlBtns;       // button i plays level i + 1
  std::vector<rt::Ref<rt::SceneObject>> LockedImg;  // lock overlay of each level button
  std::vector<rt::Ref<rt::SceneObject>> Pages;      // the level pages
  rt::Ref<rt::SceneObject> NextPage, PrevPage;
  rt::Ref<rt::SceneObject> isLocked;  // notice for a locked level
  rt::Ref<rt::Button> FreeModeButton;
  rt::Ref<rt::SceneObject> UnlockFreeMod;     // lock over free mode
  rt::Ref<rt::SceneObject> UnlockFreeMImage;  // the free-mode hint
  rt::Ref<rt::Image> LoadingBarFillingImage;
  rt::Ref<rt::Text> LoadingScreenPercentText;
  static int levelNumber;  // career level to play, from 1
  static MainMenu* instance;
  int CrntPage = 0;
  int levelReached = 1;  // highest unlocked career level

  // Store addresses and the levels a page holds (content).
  std::string RateUsUrl, MoreGamesUrl, PromotedGameUrl;
  int LevelsPerPage = 6;

  // Bound to the menu's buttons.
  void PlayButton();
  void BackButton();
  void nextButton();
  void ModeSelBackButton();
  void CareerModeSel();
  void SwitchPage(int Forward);
  // A career level, or the lock notice when it is not open yet.
  void Select(int _levelNumber);
  void FreeModeSelection();
  void UnlockFreeM();
  void ButtonClickSound();
  void RateUSLink();
  void MoreGamesLink();
  void ZarkoAdsBtn();
  void FreeVedioReward();
  // The free-video grant: 1000 coins a second later. The rewarded-video
  // offers start it on instance too.
  rt::Routine FreeVRewardCo();

  bool loading() const { return loading_; }

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine CareerLoad(int n);
  rt::Routine FreeLoad();
  rt::Routine UnlockFreeMCo();
  void UpdateArrows();
  static void Show(const rt::Ref<rt::SceneObject>& obj, bool on);
  bool loading_ = false;
  rt::RoutineId hintRoutine_ = 0;
};

}  // namespace game
