#pragma once
// The daily-task popup: queues like the achievement popup and, at a level's
// end, shows what queued and then hands over to the level's result panel.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class Task;

class TaskNews : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> panel;
  rt::Ref<rt::SceneObject> RewardShowArea;
  rt::Ref<rt::Image> Icon;  // not set
  rt::Ref<rt::Text> Name;
  rt::Ref<rt::Text> Description;
  bool WaitForGameEnd = false;
  std::vector<const Task*> Tasks;
  int CrntTask = 0;
  std::vector<rt::Ref<rt::SceneObject>> RewardBoxes;
  bool isOpen = false;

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
