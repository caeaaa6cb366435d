#pragma once
// The achievement popup. While one is open (or, with WaitForGameEnd, until
// the level ends) newly claimable achievements queue; at the level's end the
// queue is shown one by one, then the task popups take over.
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

class Achievement;

class AchievementNews : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> Panel;
  rt::Ref<rt::SceneObject> RewardShowArea;
  rt::Ref<rt::Image> Icon;
  rt::Ref<rt::Text> Name;
  rt::Ref<rt::Text> Desc;
  std::vector<rt::Ref<rt::SceneObject>> Stars;
  bool WaitForGameEnd = false;
  std::vector<const Achievement*> Aches;
  int CrntAchievement = 0;
  std::vector<rt::Ref<rt::SceneObject>> RewardBoxes;
  bool isOpen = false;

  void SetUI(const Achievement& ach, bool EndGame);
  // Bound to the popup's button.
  void OK();
  // The level has ended: show what queued, then hand over to the task popup.
  void gameEnd();

  void OnCreate() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;
};

// The popup's tree under parent, named "AchievementNews".
rt::SceneObject* BuildAchievementNews(rt::Transform* parent, bool waitForGameEnd);

}  // namespace game
