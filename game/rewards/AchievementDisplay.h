#pragma once
// The achievements screen (a grid of rows, claimable first), its row and the
// menu button with its mark.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "rewards/RewardData.h"

namespace rt {
class Button;
class GridLayout;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class Achievement;
class RewardShow;

class AchievementsBtn : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> Mark;

  void UpdateUI();
  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

class AchievementDesc : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> Name;
  rt::Ref<rt::Text> NameAfterComplete;
  rt::Ref<rt::Text> Amount;
  rt::Ref<rt::Text> Desc;
  rt::Ref<rt::Image> Icon;
  rt::Ref<rt::Image> ProgressFill;
  rt::Ref<rt::Button> ClaimBtn;
  rt::Ref<rt::SceneObject> Claimed;
  rt::Ref<rt::SceneObject> NotComplete;
  rt::Ref<rt::SceneObject> RewardShowArea;
  std::vector<rt::Ref<rt::SceneObject>> Stars;
  const Achievement* Ach = nullptr;
  std::vector<rt::Ref<RewardShow>> RS;
  std::vector<RewardData> Rd;

  void SetUI(const Achievement& ach);
  // Bound to ClaimBtn.
  void Claim();

  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

class AchievementDisplay : public rt::Behaviour {
 public:
  rt::Ref<rt::GridLayout> TaskPanel;
  std::string TaskUiPrefab;  // row template
  rt::Ref<AchievementsBtn> AchBtn;
  std::vector<rt::Ref<AchievementDesc>> Rows;

  // Bound to the close button.
  void OK();

  void OnCreate() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;
};

// The screen's tree under parent, named "AchievementDisplay" (inactive until
// the menu shows it when show is false). achBtn may be null.
rt::SceneObject* BuildAchievementDisplay(rt::Transform* parent, AchievementsBtn* achBtn, bool show = false);
// The menu button, named "AchievementsBtn"; a click shows screen when given
// (the menu may add its own listeners to the button).
rt::SceneObject* BuildAchievementsBtn(rt::Transform* parent, rt::SceneObject* screen = nullptr);
// A row's tree under parent (the row template).
rt::SceneObject* BuildAchievementRow(rt::Transform* parent);
// Template name of the row.
inline constexpr const char* kAchievementRowTemplate = "AchievementDesc";

}  // namespace game
