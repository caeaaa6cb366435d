#pragma once
// The end of a level, as the news popups see it: achievements first, then
// the daily tasks, then the level's result panel. The in-game interface
// starts the chain and installs the hand-over to its result panel.
#include <functional>

namespace game::NewsChain {

// Runs the chain: the achievement popup's end-of-game step when a popup is
// registered, else the task popup's, else the result panel at once.
void GameEnd();
// What the last task popup hands over to (GameUIManager.ShowGameOverPanel).
void SetResultPanel(std::function<void()> showGameOverPanel);
// Called by the task popup when its queue is done.
void ShowResultPanel();

}  // namespace game::NewsChain
