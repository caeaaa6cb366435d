#pragma once
// Daily tasks (content/daily_tasks.json, loaded as "DailyTaskCollection"):
// every task with its weighted variants, and the initial active list.
// Progress in the profile under "DailyTask" + Name + "CrntAmount",
// + "isClaimed" (presence) and + "ActiveId" (today's variant).
#include <string>
#include <vector>

#include "random/Random.h"
#include "rewards/ProfileKey.h"
#include "rewards/RewardData.h"

namespace rt {
class ContentReader;
}

namespace game {

enum class taskType { Kill = 0, Hunt = 1, Burn = 2, Travel = 3, SpendCoins = 4, SpendGems = 5, WatchAd = 6 };
const char* TaskTypeName(taskType t);
#define GAME_TASK_TYPE_NAMES {"Kill", "Hunt", "Burn", "Travel", "SpendCoins", "SpendGems", "WatchAd"}

// Task.Data: one variant.
struct TaskVariant {
  int Amount = 1;            // the target
  int ActivatingChance = 1;  // weight in the daily draw
  std::vector<RewardData> Rewards;
};

class Task {
 public:
  using Data = TaskVariant;

  std::string Name;
  taskType TaskType = taskType::Kill;
  std::string Img;          // sprite (not shown)
  std::string Description;  // "%d" stands for the target
  std::vector<TaskVariant> data;

  // Today's variant (the first one when the stored id is outside the list).
  const TaskVariant& GetData() const;
  float GetProgress() const;
  bool isClaimable() const;
  bool isClaimed() const;
  // True when this call made it claimable.
  bool IncTask(int amount) const;
  void ResetProgress() const;
  // The weighted draw of today's variant.
  void GenerateRandomId(rt::Rng& rng) const;
  void GenerateRandomId() const { GenerateRandomId(rt::Random::Global()); }

  int CurrentAmount() const;
  const std::string& CrntAmountKey() const { return amountKey_.For(Name); }
  const std::string& IsClaimedKey() const { return claimedKey_.For(Name); }
  const std::string& ActiveIdKey() const { return activeKey_.For(Name); }
  std::string DescriptionText() const;

 private:
  ProfileKey amountKey_{"DailyTask", "CrntAmount"};
  ProfileKey claimedKey_{"DailyTask", "isClaimed"};
  ProfileKey activeKey_{"DailyTask", "ActiveId"};
};

class DailyTasksScriptable {
 public:
  // ActiveTasks points into Tasks: moves keep that, copies would not.
  DailyTasksScriptable() = default;
  DailyTasksScriptable(DailyTasksScriptable&&) = default;
  DailyTasksScriptable& operator=(DailyTasksScriptable&&) = default;
  DailyTasksScriptable(const DailyTasksScriptable&) = delete;
  DailyTasksScriptable& operator=(const DailyTasksScriptable&) = delete;

  std::vector<Task> Tasks;
  std::vector<const Task*> ActiveTasks;  // today's, in display order
  int TasksPerDay = 3;                   // the manager's default from content

  // True when the last draw was today; otherwise stores today's stamp.
  bool hasTodaysTasks() const;
  const Task* Find(const std::string& name) const;

  // The collection loaded from content (cached per content root; the active
  // list changes in place).
  static DailyTasksScriptable& Get();
  static DailyTasksScriptable Parse(const rt::ContentReader& root);
};

// Profile keys of the daily draw.
inline constexpr const char* kDailyTaskLastTasksTime = "DailyTaskLastTasksTime";
inline constexpr const char* kDailyTaskChestisClaimed = "DailyTaskChestisClaimed";
// Today's drawn task names, '|' between them, so a restart on the same day
// keeps the same tasks.
inline constexpr const char* kDailyTaskActiveTasks = "DailyTaskActiveTasks";

}  // namespace game
