#include "profile/MetaScreens.h"

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "profile/CurrencyUi.h"
#include "profile/XpDisplay.h"
#include "rewards/AchievementDisplay.h"
#include "rewards/AchievementNews.h"
#include "rewards/ChestReward.h"
#include "rewards/DailyTaskDisplay.h"
#include "rewards/TaskNews.h"

namespace game {

MetaScreens BuildMetaScreens(rt::Transform* canvas, bool waitForGameEnd) {
  rt::BuildScope scope;
  MetaScreens s;
  s.currency = BuildCurrencyUi(canvas);
  s.xp = BuildXpDisplay(canvas);
  s.achievements = BuildAchievementDisplay(canvas, nullptr, false);
  s.achievementsBtn = BuildAchievementsBtn(canvas, s.achievements);
  s.achievements->GetComponent<AchievementDisplay>()->AchBtn = s.achievementsBtn->GetComponent<AchievementsBtn>();
  s.dailyTasks = BuildDailyTaskDisplay(canvas, nullptr, false);
  s.dailyTasksBtn = BuildDailyTasksBtn(canvas, s.dailyTasks);
  s.dailyTasks->GetComponent<DailyTaskDisplay>()->DTB = s.dailyTasksBtn->GetComponent<DailyTasksBtn>();
  // A shown screen covers the buttons: it comes later in the tree.
  s.achievements->transform().SetAsLastSibling();
  s.dailyTasks->transform().SetAsLastSibling();
  s.chestPanel = BuildChestReward(canvas);
  s.achievementNews = BuildAchievementNews(canvas, waitForGameEnd);
  s.taskNews = BuildTaskNews(canvas, waitForGameEnd);
  return s;
}

}  // namespace game
