// The level's end: the result sequences, the reward raise and leaving.
#include <cmath>

#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "loop/Time.h"
#include "math/Saturate.h"
#include "menus/AudioManager.h"
#include "menus/LevelAds.h"
#include "menus/MainMenu.h"
#include "menus/SceneLoadManager.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/NewsChain.h"
#include "session/TimeManager.h"
#include "core/Transform.h"
#include "ui/Text.h"

namespace game {
namespace {

void AddCoins(int coins) {
  if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(coins);
}

float RemainingTime() { return TimeManager::Instance ? TimeManager::Instance->RemainingTime : 0.0f; }

void SetText(const rt::Ref<rt::Text>& t, int value) {
  if (t) t->text = std::to_string(value);
}

// The lion won by play at a career level: 2 -> roster lion 1, 8 -> 4, 14 -> 7.
int LionWonAt(int level) {
  switch (level) {
    case 2: return 1;
    case 8: return 4;
    case 14: return 7;
    default: return -1;
  }
}

// The video offer raises the coins the panel shows; when it shows none there
// is nothing to raise, and no video is asked for.
void OfferRaise(const GameUIManager& m, GameUIManager::_panelType pt, int earned) {
  const rt::SceneObject* panel = m.Panels[static_cast<size_t>(pt)].Prefab.get();
  if (!panel) return;
  if (rt::Transform* offer = panel->transform().Find("ShowRewardedAd")) offer->gameObject().SetActive(earned > 0);
}

}  // namespace

// Puts the level to rest before any result shows: controls off, clock stopped, stamina updates
// told to end. The panel callback is registered before GameEnd because the news chain is what
// hands over to it, and it looks the manager up afresh so that one destroyed meanwhile is not
// touched.
void GameUIManager::GameOver(bool Win, int Reward) {
  win = Win;
  reward = Reward;
  UserInteraction(false);
  if (CameraManager::Instance) CameraManager::Instance->ActivateWinCam();
  if (TimeManager::Instance) TimeManager::Instance->IstimeStart = false;
  isGameOver = true;
  NewsChain::SetResultPanel([] {
    if (GameUIManager::Instance) GameUIManager::Instance->ShowGameOverPanel();
  });
  NewsChain::GameEnd();
}

void GameUIManager::ShowGameOverPanel() {
  if (resultShown_) return;  // the news chain hands over once per level
  resultShown_ = true;
  // Read before any XP is added, so a level gained by this result does not raise its own reward.
  // XP level 0 gives 1, which keeps the pay from being multiplied away.
  const int multiplier = XpManager::GetXpLvl() + 1;
  // A win takes the level-complete sequence in whatever mode; the mode only matters for a loss.
  if (win)
    StartRoutine(LevelCompleteCo(reward, multiplier));
  else if (rt::Prefs::GetInt("ModeToPlay", 0) == 1)
    StartRoutine(FreeModeCompleteCo(reward, multiplier));
  else
    StartRoutine(LevelFailedCo(reward, multiplier));
}

rt::Routine GameUIManager::LevelCompleteCo(int Reward, int multiplier) {
  const int level = MainMenu::levelNumber;
  XpManager::AddXp(rt::SatMul(level, multiplier));
  if (level == 20) SetShown(NextLevelButton, false);
  co_await rt::Wait(0.5f);
  PlaySound("WinLevel");
  co_await rt::Wait(5.0f);
  // Only the level that lvlunlock stands at moves progress on, so replaying an older one grants no
  // lion and leaves lvlunlock alone.
  if (rt::Prefs::GetInt("lvlunlock", 0) == level) {
    const int lion = LionWonAt(level);
    if (lion >= 0) {
      if (const PlayerData* p = PlayerDataScript::Get().getPlayerData(lion)) p->LionUpgrade();
    }
    rt::Prefs::SetInt("lvlunlock", level + 1);
    if (AchievementManager::Instance) {
      AchievementManager::Instance->AchProgressDirect(9, level + 1);
      AchievementManager::Instance->AchProgressDirect(19, level + 1);
    }
  }
  const int secondsLeft = static_cast<int>(std::trunc(RemainingTime()));
  // With Reward 50, multiplier 2, level 3 and 12.7 seconds left, this is 50 + 2 * 30 + 2 * 12 =
  // 134.
  const int total =
      rt::SatAdd(rt::SatAdd(Reward, rt::SatMul(multiplier, rt::SatMul(level, 10))), rt::SatMul(multiplier, secondsLeft));
  shownReward = total;
  SetText(TotalRewardText, total);
  AddCoins(total);
  co_await rt::Wait(4.0f);
  // Set before the panel opens, so the offer does not appear and then vanish.
  OfferRaise(*this, _panelType::LevelCompletePanel, total);
  ManagePanel(_panelType::LevelCompletePanel, true);
}

rt::Routine GameUIManager::FreeModeCompleteCo(int Reward, int multiplier) {
  XpManager::AddXp(rt::SatMul(2, multiplier));
  // Reward 30 at multiplier 2 pays 160; the 100 is added after multiplying, so a run that earned
  // nothing still pays.
  const int total = rt::SatAdd(rt::SatMul(Reward, multiplier), 100);
  co_await rt::Wait(1.0f);
  // Time left on the clock means the run did not end by timeout. With no TimeManager the time
  // reads 0.
  if (LevelCompleteText) LevelCompleteText->text = RemainingTime() != 0 ? "YOU DIED" : "TIME'S UP";
  co_await rt::Wait(1.0f);
  PlaySound("WinLevel");
  co_await rt::Wait(4.0f);
  OfferRaise(*this, _panelType::FreeModeCompletePanel, total);
  ManagePanel(_panelType::FreeModeCompletePanel, true);
  shownReward = total;
  SetText(FreeMTotalReward, total);
  AddCoins(total);
}

rt::Routine GameUIManager::LevelFailedCo(int Reward, int multiplier) {
  EatButtonSet(false, 0);
  const int total = rt::SatMul(Reward, multiplier);
  // Paid before the five-second wait, where the other two sequences pay after waiting. A Reward of
  // 0 gives a total of 0, which hides the raise offer below.
  AddCoins(total);
  shownReward = total;
  SetText(LevelFailRewardText, total);
  StopSound("GamePlay");
  co_await rt::Wait(5.0f);
  OfferRaise(*this, _panelType::LevelFailedPanel, total);
  ManagePanel(_panelType::LevelFailedPanel, true);
  co_await rt::Wait(1.5f);
}

void GameUIManager::Reward2x() { StartRoutine(Reward2xCo()); }

// A raise pays reward, not the shown total: with reward 50 and 134 on the panel, it adds 50 and
// shows 184. After that reward is 150, which is what a further raise would pay.
rt::Routine GameUIManager::Reward2xCo() {
  co_await rt::Wait(1.0f);
  AddCoins(reward);
  // The panel keeps showing what the level paid in all, so a raise never
  // makes the number the player sees smaller.
  shownReward = rt::SatAdd(shownReward, reward);
  reward = rt::SatMul(reward, 3);
  // All three result labels are written, as the open panel may be any of them.
  SetText(TotalRewardText, shownReward);
  SetText(LevelFailRewardText, shownReward);
  SetText(FreeMTotalReward, shownReward);
}

void GameUIManager::HomeButton() {
  if (!StartLeaving()) return;
  SceneToLoad = 1;
  PlaySound("ButtonClick");
  rt::Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::RestartButton() {
  if (!StartLeaving()) return;
  SceneToLoad = 2;
  PlaySound("ButtonClick");
  rt::Time::SetTimeScale(1);
  LoadingLevel();
}

void GameUIManager::NextButton() {
  if (!StartLeaving()) return;
  SceneToLoad = 2;
  PlaySound("ButtonClick");
  // Next and restart load the same scene 2; the raised number is what sets them apart, so it must
  // change before the load.
  MainMenu::levelNumber += 1;
  rt::Time::SetTimeScale(1);
  LoadingLevel();
}

bool GameUIManager::StartLeaving() {
  // One way out of a level: a second leave button tapped before the scene
  // changes must not load again or count another level.
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void GameUIManager::LoadingLevel() {
  StopSound("WinLevel");
  // Pausing sets the scale to 0, and it must be back at 1 before the next scene loads.
  rt::Time::SetTimeScale(1);
  LevelAds::CloseBanner();
  if (SceneToLoad == 2)
    LevelAds::ShowInter();
  else if (SceneToLoad == 1)
    LevelAds::ShowVideoAd();
  LoadLevel();
}

void GameUIManager::LoadLevel() { LoadScene(SceneToLoad); }

}  // namespace game
