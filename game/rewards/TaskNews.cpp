#include "rewards/TaskNews.h"

#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "profile/Widgets.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/NewsChain.h"
#include "rewards/RewardShow.h"
#include "rewards/Task.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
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
  if ((WaitForGameEnd && !gameEnd) || isOpen) {
    Tasks.push_back(&task);
    return;
  }
  isOpen = true;
  if (Name) Name->text = task.Name;
  const TaskVariant& d = task.GetData();
  if (Description) Description->text = task.DescriptionText();
  const std::string& box = RewardsData::Get().NewsRewardBox;
  for (size_t i = 0; i < d.Rewards.size() && i < 2; ++i) {
    rt::SceneObject* obj = rt::Instantiate(box, RewardShowArea ? &RewardShowArea->transform() : &transform());
    if (!obj) break;
    if (auto* show = obj->GetComponent<RewardShow>()) show->SetUI(d.Rewards[i]);
    RewardBoxes.push_back(obj);
  }
  if (panel) panel->SetActive(true);
}

void TaskNews::OK() {
  isOpen = false;
  for (auto& box : RewardBoxes)
    if (box) rt::Destroy(box.get());
  RewardBoxes.clear();
  if (panel) panel->SetActive(false);
  gameEnd();
}

void TaskNews::gameEnd() {
  if (CrntTask < static_cast<int>(Tasks.size())) {
    const Task* next = Tasks[CrntTask];
    CrntTask += 1;
    SetUI(*next, true);
    return;
  }
  if (WaitForGameEnd) NewsChain::ShowResultPanel();
}

void TaskNews::Describe(rt::Json& out) const {
  out["isOpen"] = isOpen;
  out["WaitForGameEnd"] = WaitForGameEnd;
  out["panel"] = panel && panel->activeSelf();
  out["Name"] = Name ? Name->text : std::string();
  out["Description"] = Description ? Description->text : std::string();
  out["queued"] = static_cast<int>(Tasks.size());
  out["CrntTask"] = CrntTask;
  out["RewardBoxes"] = static_cast<int>(RewardBoxes.size());
}

rt::SceneObject* BuildTaskNews(rt::Transform* parent, bool waitForGameEnd) {
  rt::BuildScope scope;
  auto* root = ui::Fill("TaskNews", parent);
  auto* news = root->AddComponent<TaskNews>();
  news->WaitForGameEnd = waitForGameEnd;
  auto* panel = ui::Fill("panel", &root->transform());
  panel->AddComponent<rt::Image>()->color = {0, 0, 0, 0.7f};
  news->panel = panel;
  auto* card = ui::Widget("Card", &panel->transform(), ui::kCenter, {0, 0}, {900, 560});
  card->AddComponent<rt::Image>()->sprite = "NewsPanel";
  ui::Label("Title", &card->transform(), ui::kTop, {0, -60}, {800, 70}, "TASK COMPLETE", 44.0f);
  news->Icon = ui::Picture("Icon", &card->transform(), ui::kTop, {-300, -180}, {130, 130}, "TaskIcon");
  news->Name = ui::Label("Name", &card->transform(), ui::kTop, {80, -150}, {600, 60}, "", 40.0f);
  news->Description = ui::Label("Description", &card->transform(), ui::kTop, {80, -220}, {600, 80}, "", 30.0f);
  auto* area = ui::Widget("RewardShowArea", &card->transform(), ui::kBottom, {0, 200}, {500, 140});
  auto* grid = area->AddComponent<rt::GridLayout>();
  grid->cellSize = {140, 140};
  grid->spacing = {30, 0};
  news->RewardShowArea = area;
  ui::Press("OK", &card->transform(), ui::kBottom, {0, 70}, {300, 100}, "OK", [news] { news->OK(); });
  panel->SetActive(false);
  return root;
}

}  // namespace game
