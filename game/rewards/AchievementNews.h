#pragma once
// The achievement popup. While one is open (or, with WaitForGameEnd, until
// the level ends) newly claimable achievements queue; at the level's end the
// queue is shown one by one, then the task popups take over.
#include <vector>

#include "core/Object.h"
#include "rewards/NewsPopup.h"

namespace game {

class Achievement;

class AchievementNews : public NewsPopup {
 public:
  rt::Ref<rt::SceneObject> Panel;
  rt::Ref<rt::Text> Desc;
  std::vector<rt::Ref<rt::SceneObject>> Stars;
  std::vector<const Achievement*> Aches;
  int CrntAchievement = 0;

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
