#pragma once
// The daily-task screen (a row per task of the day and the day's chest), its
// row and the menu button with its mark and glow.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "rewards/RewardData.h"

namespace rt {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class Chest;
class RewardShow;
class Task;

class DailyTasksBtn : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> Mark;
  rt::Ref<rt::SceneObject> Glow;

  void UpdateUI(bool x);
  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

class DailyTaskDesc : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> Name;
  rt::Ref<rt::Text> NameAfterComplete;
  rt::Ref<rt::Text> FrequencyText;
  rt::Ref<rt::Text> DescText;
  rt::Ref<rt::Image> ProgressFill;
  rt::Ref<rt::Button> ClaimBtn;
  rt::Ref<rt::SceneObject> Claimed;
  rt::Ref<rt::SceneObject> NotComplete;
  rt::Ref<rt::SceneObject> RewardShowArea;
  const Task* _task = nullptr;
  std::vector<rt::Ref<RewardShow>> RS;
  std::vector<RewardData> Rd;
  bool HasClaimed = false;

  void SetUI(const Task& task);
  // Bound to ClaimBtn.
  void Claim();

  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

class DailyTaskDisplay : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> TaskPanel;
  std::string TaskUiPrefab;  // row template
  rt::Ref<rt::SceneObject> OpenBtn;
  rt::Ref<rt::SceneObject> OKBtn;
  rt::Ref<rt::Transform> ChestBox;
  std::string ChestPrefab;  // the daily chest template
  rt::Ref<DailyTasksBtn> DTB;
  rt::Ref<Chest> My_Chest;
  std::vector<rt::Ref<DailyTaskDesc>> DTDs;

  void SetUI();
  // Bound to OpenBtn: the day's chest goes to the chest panel, opened.
  void OpenChestPanel();
  // Bound to OKBtn.
  void OK();

  void OnCreate() override;
  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

// The screen's tree under parent, named "DailyTaskDisplay" (inactive unless
// show). dtb may be null.
rt::SceneObject* BuildDailyTaskDisplay(rt::Transform* parent, DailyTasksBtn* dtb, bool show = false);
// The menu button, named "DailyTasksBtn"; a click shows screen when given.
rt::SceneObject* BuildDailyTasksBtn(rt::Transform* parent, rt::SceneObject* screen = nullptr);
// A row's tree under parent (the row template).
rt::SceneObject* BuildDailyTaskRow(rt::Transform* parent);
inline constexpr const char* kDailyTaskRowTemplate = "DailyTaskDesc";

}  // namespace game
