#pragma once
// The daily-task popup: queues like the achievement popup and, at a level's
// end, shows what queued and then hands over to the level's result panel.
#include <vector>

#include "core/Object.h"
#include "rewards/NewsPopup.h"

namespace game {

class Task;

class TaskNews : public NewsPopup {
 public:
  rt::Ref<rt::SceneObject> panel;
  rt::Ref<rt::Text> Description;
  std::vector<const Task*> Tasks;
  int CrntTask = 0;

  void SetUI(const Task& task, bool gameEnd);
  // Bound to the popup's button.
  void OK();
  void gameEnd();

  void OnCreate() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;
};

// The popup's tree under parent, named "TaskNews".
rt::SceneObject* BuildTaskNews(rt::Transform* parent, bool waitForGameEnd);

}  // namespace game
