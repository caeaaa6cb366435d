/*
 * Turns the daily-task content into checked objects and keeps the player's state for each task in
 * the preferences store. A Task holds only authored data, so its methods are const and reach the
 * profile through keys made from its Name. GenerateRandomId stores the index of a variant, GetData
 * reads it back, and the target, claimability, progress and shown text all follow from that
 * variant. Parse builds the collection behind Get and rejects content the other methods could not
 * work with.
 */
#include "rewards/Task.h"

#include <iterator>

#include "content/ContentReader.h"
#include "device/Clock.h"
#include "math/Saturate.h"
#include "prefs/Prefs.h"
#include "profile/ContentCache.h"
#include "profile/Limits.h"
#include "random/Random.h"
#include "rewards/Achievement.h"

namespace game {

const char* TaskTypeName(taskType t) {
  static constexpr const char* kNames[] = GAME_TASK_TYPE_NAMES;
  const int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

const TaskVariant& Task::GetData() const {
  // A static, so the reference returned for an empty list stays valid. Its defaults give a target
  // of 1 and no rewards.
  static const TaskVariant kNone{};
  if (data.empty()) return kNone;
  const int id = rt::Prefs::GetInt(ActiveIdKey(), 0);
  return id >= 0 && id < static_cast<int>(data.size()) ? data[id] : data[0];
}

int Task::CurrentAmount() const { return rt::Prefs::GetInt(CrntAmountKey(), 0); }

float Task::GetProgress() const {
  const int target = GetData().Amount;
  // The count is not capped at the target, so the ratio can pass 1: 15 of 10 gives 1.5. A target
  // of zero or less reads as complete and avoids the division.
  return target > 0 ? static_cast<float>(CurrentAmount()) / static_cast<float>(target) : 1.0f;
}

bool Task::isClaimed() const { return rt::Prefs::HasKey(IsClaimedKey()); }

bool Task::isClaimable() const { return !isClaimed() && CurrentAmount() >= GetData().Amount; }

// Compares claimability before and after the write, so only the call that crosses the target
// returns true. With a target of 10 and a count of 8, adding 3 gives true and adding 1 more gives
// false. Once the task is claimed both tests are false, though the count still grows.
bool Task::IncTask(int amount) const {
  const bool before = isClaimable();
  rt::Prefs::SetInt(CrntAmountKey(), rt::SatAdd(CurrentAmount(), amount));
  return !before && isClaimable();
}

void Task::ResetProgress() const {
  rt::Prefs::DeleteKey(CrntAmountKey());
  rt::Prefs::DeleteKey(IsClaimedKey());
}

void Task::GenerateRandomId(rt::Rng& rng) const {
  int total = 0;
  for (const auto& d : data) total += d.ActivatingChance;
  if (total <= 0) return;
  const int r = rng.Range(0, total);
  int sum = 0;
  // Walks the running sum until it passes r. Weights 1 and 3 total 4: r = 0 stores index 0, r = 1
  // to 3 stores index 1. A variant of weight 0 leaves the sum unchanged and is not picked.
  for (size_t i = 0; i < data.size(); ++i) {
    sum += data[i].ActivatingChance;
    if (sum > r) {
      rt::Prefs::SetInt(ActiveIdKey(), static_cast<int>(i));
      return;
    }
  }
}

std::string Task::DescriptionText() const { return ReplaceAmount(Description, GetData().Amount); }

bool DailyTasksScriptable::hasTodaysTasks() const {
  const std::string stamp = rt::Prefs::GetString(kDailyTaskLastTasksTime, "");
  if (!stamp.empty()) {
    auto when = rt::ParseDateTime(stamp);
    if (when && rt::SameDay(*when, rt::Clock::Today())) return true;
  }
  // The stamp is written before anything is drawn, so a false answer comes once a day and the
  // caller has to draw on it.
  rt::Prefs::SetString(kDailyTaskLastTasksTime, rt::FormatDayStamp(rt::Clock::Today()));
  return false;
}

const Task* DailyTasksScriptable::Find(const std::string& name) const {
  for (const auto& t : Tasks)
    if (t.Name == name) return &t;
  return nullptr;
}

DailyTasksScriptable& DailyTasksScriptable::Get() {
  return CachedAsset<DailyTasksScriptable>("DailyTaskCollection", &DailyTasksScriptable::Parse);
}

DailyTasksScriptable DailyTasksScriptable::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"TasksPerDay", "Tasks", "ActiveTasks"});
  DailyTasksScriptable s;
  s.TasksPerDay = root.Int("TasksPerDay", 1);
  auto tasks = root.Array("Tasks", 1);
  s.Tasks.reserve(tasks.size());  // ActiveTasks points into Tasks
  for (auto& t : tasks) {
    t.OnlyFields({"Name", "TaskType", "Img", "Description", "data"});
    Task task;
    task.Name = t.Name("Name");
    // The names of today's tasks are saved joined by '|', so a name holding one would read back as
    // two.
    if (task.Name.find('|') != std::string::npos) t.Fail("Name", "must not hold '|'");
    if (s.Find(task.Name)) t.Fail("Name", "\"" + task.Name + "\" is used twice; names key the profile");
    task.CrntAmountKey();  // keys made with the content, not in play
    task.IsClaimedKey();
    task.ActiveIdKey();
    task.TaskType = static_cast<taskType>(t.Enum("TaskType", GAME_TASK_TYPE_NAMES));
    if (task.TaskType == taskType::Burn) t.Fail("TaskType", "nothing advances Burn tasks");
    task.Img = t.OptString("Img", "");
    task.Description = t.Name("Description");
    if (task.Description.find("%d") == std::string::npos) t.Fail("Description", "must hold \"%d\" for the target");
    int weights = 0;
    for (auto& v : t.Array("data", 1)) {
      v.OnlyFields({"Amount", "ActivatingChance", "Rewards"});
      TaskVariant var;
      var.Amount = v.Int("Amount", 1, kMaxContentAmount);
      var.ActivatingChance = v.Int("ActivatingChance", 0);
      weights += var.ActivatingChance;
      for (auto& r : v.Array("Rewards", 1, 2)) var.Rewards.push_back(RewardData::Parse(r));
      task.data.push_back(std::move(var));
    }
    // With a total of 0, GenerateRandomId returns without storing a variant.
    if (weights <= 0) t.Fail("data", "the variants' ActivatingChance must add up to more than 0");
    s.Tasks.push_back(std::move(task));
  }
  if (static_cast<int>(s.Tasks.size()) < s.TasksPerDay)
    root.Fail("TasksPerDay", "is above the number of tasks (" + std::to_string(s.Tasks.size()) + ")");
  auto active = root.Array("ActiveTasks", static_cast<size_t>(s.TasksPerDay));
  for (size_t i = 0; i < active.size(); ++i) {
    const std::string name = active[i].AsString();
    const Task* t = s.Find(name);
    if (!t) root.Fail("ActiveTasks[" + std::to_string(i) + "]", "names no task: \"" + name + "\"");
    // Names are unique by now, so Find gives one address per name and comparing pointers is
    // enough.
    for (const Task* other : s.ActiveTasks)
      if (other == t) root.Fail("ActiveTasks[" + std::to_string(i) + "]", "\"" + name + "\" is listed twice");
    s.ActiveTasks.push_back(t);
  }
  return s;
}

}  // namespace game
