/*
 * Sends the end of a level to a single popup's end-of-game step or straight to the result panel,
 * whose callback is held here.
 */
#include "rewards/NewsChain.h"

#include <utility>

#include "rewards/AchievementManager.h"
#include "rewards/AchievementNews.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/TaskNews.h"

namespace game::NewsChain {

namespace {
std::function<void()>& ResultPanel() {
  // Empty until SetResultPanel runs; before that, showing the result panel does nothing.
  static std::function<void()> fn;
  return fn;
}
}  // namespace

void SetResultPanel(std::function<void()> showGameOverPanel) { ResultPanel() = std::move(showGameOverPanel); }

void ShowResultPanel() {
  // Copied: the panel may install another hand-over while it runs.
  auto fn = ResultPanel();
  if (fn) fn();
}

void GameEnd() {
  // A manager without a registered popup falls through to the next choice, so the chain does not
  // stall there.
  if (auto* am = AchievementManager::Instance)
    if (auto* news = am->MyAchievementNewsPanel.get()) {
      news->gameEnd();
      return;
    }
  if (auto* dm = DailyTaskManager::Instance)
    if (auto* news = dm->My_taskNewsPanel.get()) {
      news->gameEnd();
      return;
    }
  ShowResultPanel();
}

}  // namespace game::NewsChain
