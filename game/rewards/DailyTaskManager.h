#pragma once
// Draws the day's tasks once per start on a new day, advances the first
// active task of a kind, counts the claimable ones and raises their popups.
// Kept alive across scene loads; each scene's screen and popup register here.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "rewards/Task.h"

namespace game {

class DailyTaskDisplay;
class TaskNews;

class DailyTaskManager : public rt::Behaviour {
 public:
  int TasksPerDay = 3;
  DailyTasksScriptable* DailyTasksCollection = nullptr;
  std::vector<const Task*> TotalTasks;
  rt::Ref<TaskNews> My_taskNewsPanel;
  rt::Ref<DailyTaskDisplay> MyDailyTaskDisplay;
  int NumberOfClaimables = 0;
  static DailyTaskManager* Instance;

  // Progresses today's first task of kind tT by inc.
  void Inc(taskType tT, int inc);
  void GenerateNewTasks();
  void ResetProgress();
  void TaskComplete(const Task& task);
  bool ClaimableCheck() const { return NumberOfClaimables > 0; }

  // Today's tasks (empty before the manager has run).
  const std::vector<const Task*>& ActiveTasks() const;
  // The day's tasks the screen shows and the chest needs.
  int TasksToday() const;
  void CountClaimables();

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void RestoreTodaysTasks();
  void StoreTodaysTasks() const;
  bool duplicate_ = false;
  bool ran_ = false;
};

}  // namespace game
