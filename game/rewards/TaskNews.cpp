/*
 * Shows completed daily tasks one at a time. SetUI either fills and opens the panel or, when the
 * popup has to wait, queues the task. OK closes the panel and runs gameEnd, which takes the next
 * queued task and shows it; with none left, a popup built to wait for the level's end passes
 * control to the result panel. BuildTaskNews makes the widgets that these methods fill.
 */
#include "rewards/TaskNews.h"

#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "profile/Widgets.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/NewsChain.h"
#include "rewards/Task.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace game {

void TaskNews::OnCreate() {
  RegisterOperation("OK", [this] { OK(); });
  RegisterOperation("gameEnd", [this] { gameEnd(); });
}

void TaskNews::OnBegin() {
  if (auto* dm = DailyTaskManager::Instance) dm->My_taskNewsPanel = this;
}

void TaskNews::SetUI(const Task& task, bool gameEnd) {
  if (MustQueue(gameEnd)) {
    // The queue keeps the address and not a copy, so the task must stay in place until it has been
    // shown.
    Tasks.push_back(&task);
    return;
  }
  isOpen = true;
  if (Name) Name->text = task.Name;
  const TaskVariant& d = task.GetData();
  if (Description) Description->text = task.DescriptionText();
  ShowRewards(d.Rewards, 2);
  if (panel) panel->SetActive(true);
}

void TaskNews::OK() {
  Close(panel.get());
  gameEnd();
}

void TaskNews::gameEnd() {
  // One task is shown per call, with CrntTask carried along as the queue's position. The next task
  // waits for the player's OK, which comes back here, so the result panel follows the last one.
  if (const Task* next = TakeNext(Tasks, CrntTask)) {
    SetUI(*next, true);
    return;
  }
  if (WaitForGameEnd) NewsChain::ShowResultPanel();
}

void TaskNews::Describe(rt::Json& out) const {
  DescribeShared(out);
  out["panel"] = panel && panel->activeSelf();
  out["Name"] = Name ? Name->text : std::string();
  out["Description"] = Description ? Description->text : std::string();
  out["queued"] = static_cast<int>(Tasks.size());
  out["CrntTask"] = CrntTask;
}

rt::SceneObject* BuildTaskNews(rt::Transform* parent, bool waitForGameEnd) {
  rt::BuildScope scope;
  auto* root = ui::Fill("TaskNews", parent);
  auto* news = root->AddComponent<TaskNews>();
  news->WaitForGameEnd = waitForGameEnd;
  auto* panel = ui::Fill("panel", &root->transform());
  panel->GetComponent<rt::RectTransform>()->fullScreen = true;  // the shade reaches the screen's edges
  panel->AddComponent<rt::Image>()->color = {0, 0, 0, 0.7f};
  news->panel = panel;
  auto* card = ui::Widget("Card", &panel->transform(), ui::kCenter, {0, 0}, {900, 640});
  card->AddComponent<rt::Image>()->sprite = "NewsPanel";
  ui::Label("Title", &card->transform(), ui::kTop, {0, -50}, {800, 70}, "TASK COMPLETE", 44.0f);
  news->Icon = ui::Picture("Icon", &card->transform(), ui::kTop, {-300, -150}, {130, 130}, "TaskIcon");
  news->Name = ui::Label("Name", &card->transform(), ui::kTop, {80, -150}, {600, 60}, "", 40.0f);
  news->Description = ui::Label("Description", &card->transform(), ui::kTop, {80, -215}, {600, 80}, "", 30.0f);
  BuildNewsFoot(news, &card->transform(), {0, 190}, {500, 140}, [news] { news->OK(); });
  // Only the panel is hidden. The root with the TaskNews component is left as it is, and SetUI
  // switches the panel on.
  panel->SetActive(false);
  return root;
}

}  // namespace game
