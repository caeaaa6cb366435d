/*
 * Picks the day's tasks from the content's pool, records the pick in the profile and advances
 * those tasks as play reports progress. OnBegin either draws afresh or reads the stored pick back,
 * then counts the claimable tasks; after that Inc raises the count one at a time. The list itself
 * lives in the shared DailyTasksScriptable, so the draw, the restore and the readers all work on
 * the same ActiveTasks. The draw stores pointers into that asset's Tasks, so neither list owns a
 * task.
 */
#include "rewards/DailyTaskManager.h"

#include <algorithm>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "device/Clock.h"
#include "log/Log.h"
#include "prefs/Prefs.h"
#include "random/Random.h"
#include "rewards/TaskNews.h"

namespace game {

namespace {
constexpr std::uint64_t kTaskStream = 0x7a5c;  // apart from the shop's draws of the same day
}  // namespace

DailyTaskManager* DailyTaskManager::Instance = nullptr;

void DailyTaskManager::OnCreate() {
  // The mark is set before the destroy request, so OnBegin does nothing on a second manager should
  // it still be called.
  if (Instance && Instance != this) {
    duplicate_ = true;
    rt::Destroy(&gameObject());
    return;
  }
  Instance = this;
  rt::DontDestroyOnLoad(&gameObject());
}

void DailyTaskManager::OnDestroy() {
  // A duplicate going away must not clear the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

void DailyTaskManager::OnBegin() {
  if (duplicate_ || ran_) return;
  ran_ = true;
  DailyTasksCollection = &DailyTasksScriptable::Get();
  if (!DailyTasksCollection->hasTodaysTasks())
    GenerateNewTasks();
  else
    RestoreTodaysTasks();
  // Counted from the list as it now stands, since either branch may have replaced it and a
  // restored task may already be claimable.
  CountClaimables();
}

const std::vector<const Task*>& DailyTaskManager::ActiveTasks() const {
  // Handed out by reference, so the empty list has to outlive the call.
  static const std::vector<const Task*> kNone;
  return DailyTasksCollection ? DailyTasksCollection->ActiveTasks : kNone;
}

int DailyTaskManager::TasksToday() const {
  // With TasksPerDay at 3, a list of two gives 2 and a list of five gives 3, so callers can index
  // the list up to this number.
  return std::min(TasksPerDay, static_cast<int>(ActiveTasks().size()));
}

void DailyTaskManager::CountClaimables() {
  NumberOfClaimables = 0;
  for (const Task* t : ActiveTasks())
    if (t->isClaimable()) ++NumberOfClaimables;
}

// Every task, not only the listed ones: yesterday's draw may differ from the
// list in memory, and a task drawn again must start from nothing.
void DailyTaskManager::ResetProgress() {
  if (!DailyTasksCollection) return;
  for (const Task& t : DailyTasksCollection->Tasks) t.ResetProgress();
}

void DailyTaskManager::GenerateNewTasks() {
  if (!DailyTasksCollection) return;
  ResetProgress();
  // Cleared together with the task progress, so the chest flag of an earlier day does not carry
  // over to the new draw.
  rt::Prefs::SetInt(kDailyTaskChestisClaimed, 0);
  TotalTasks.clear();
  for (const Task& t : DailyTasksCollection->Tasks) TotalTasks.push_back(&t);
  auto& active = DailyTasksCollection->ActiveTasks;
  active.clear();
  int draws = TasksPerDay;
  if (draws > static_cast<int>(TotalTasks.size())) {
    rt::Log::Warn("TasksPerDay " + std::to_string(TasksPerDay) + " is above the " +
                  std::to_string(TotalTasks.size()) + " tasks; drawing them all");
    draws = static_cast<int>(TotalTasks.size());
  }
  // The day picks the tasks, whatever the process was seeded with: a new day
  // can bring others, a restart on the same day draws the same.
  rt::Rng rng(rt::DaySeed(rt::Clock::Today()), kTaskStream);
  for (int i = 0; i < draws; ++i) {
    // The bound follows the shrinking pool: with five tasks it is 5, then 4, then 3. Erasing each
    // pick below keeps a task from being drawn twice.
    const int pick = rng.Range(0, static_cast<int>(TotalTasks.size()));
    const Task* t = TotalTasks[pick];
    active.push_back(t);
    // Gets the same generator as the picks, so whatever it draws shifts the later ones. Moving
    // this call out of the loop can change which tasks a given day brings.
    t->GenerateRandomId(rng);
    TotalTasks.erase(TotalTasks.begin() + pick);
  }
  TotalTasks.clear();
  StoreTodaysTasks();
}

void DailyTaskManager::StoreTodaysTasks() const {
  std::string names;
  for (const Task* t : ActiveTasks()) {
    // '|' is the separator the restore splits on, so a task name must not contain it.
    if (!names.empty()) names += '|';
    names += t->Name;
  }
  rt::Prefs::SetString(kDailyTaskActiveTasks, names);
}

// A restart on the day of the draw keeps the drawn tasks; without a usable
// record (an older profile, changed content) the content's list stands.
void DailyTaskManager::RestoreTodaysTasks() {
  const std::string stored = rt::Prefs::GetString(kDailyTaskActiveTasks, "");
  if (stored.empty()) return;
  std::vector<const Task*> restored;
  size_t start = 0;
  // For "A|B" the passes read 0 to 1 and 2 to 3, then start becomes 4 and the loop ends. The <=
  // lets a trailing '|' yield an empty name, which is looked up like the others.
  while (start <= stored.size()) {
    size_t end = stored.find('|', start);
    if (end == std::string::npos) end = stored.size();
    const Task* t = DailyTasksCollection->Find(stored.substr(start, end - start));
    // One unknown or repeated name drops the whole record. The names gathered so far sit in a
    // local list, so ActiveTasks is untouched by the early return.
    if (!t || std::find(restored.begin(), restored.end(), t) != restored.end()) {
      rt::Log::Warn("today's tasks in the profile do not match the content; showing the default list");
      return;
    }
    restored.push_back(t);
    start = end + 1;
  }
  DailyTasksCollection->ActiveTasks = std::move(restored);
}

void DailyTaskManager::Inc(taskType tT, int inc) {
  for (const Task* t : ActiveTasks()) {
    if (t->TaskType != tT) continue;
    if (t->IncTask(inc)) {
      // The count goes up even when no popup is registered; the popup only announces it.
      NumberOfClaimables += 1;
      if (auto* news = My_taskNewsPanel.get()) news->SetUI(*t, false);
    }
    return;
  }
}

void DailyTaskManager::TaskComplete(const Task& task) {
  if (auto* news = My_taskNewsPanel.get()) news->SetUI(task, false);
}

void DailyTaskManager::Describe(rt::Json& out) const {
  out["TasksPerDay"] = TasksPerDay;
  out["NumberOfClaimables"] = NumberOfClaimables;
  out["isInstance"] = Instance == this;
  rt::Json list = rt::Json::array();
  for (const Task* t : ActiveTasks())
    list.push_back({{"Name", t->Name},
                    {"TaskType", TaskTypeName(t->TaskType)},
                    {"CrntAmount", t->CurrentAmount()},
                    {"target", t->GetData().Amount},
                    {"claimable", t->isClaimable()},
                    {"claimed", t->isClaimed()}});
  out["ActiveTasks"] = std::move(list);
}

}  // namespace game
