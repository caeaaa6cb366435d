#pragma once
// Every display of the meta-game placed on one canvas, in drawing order: the
// balances, the player level, the achievement and daily-task buttons with
// their screens, the chest panel and the two news popups. Menus call it
// with waitForGameEnd false (popups show at once); a gameplay scene that
// wants the popups to wait for the level's end passes true.
namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

struct MetaScreens {
  rt::SceneObject* currency = nullptr;
  rt::SceneObject* xp = nullptr;
  rt::SceneObject* achievementsBtn = nullptr;
  rt::SceneObject* achievements = nullptr;
  rt::SceneObject* dailyTasksBtn = nullptr;
  rt::SceneObject* dailyTasks = nullptr;
  rt::SceneObject* chestPanel = nullptr;
  rt::SceneObject* achievementNews = nullptr;
  rt::SceneObject* taskNews = nullptr;
};

MetaScreens BuildMetaScreens(rt::Transform* canvas, bool waitForGameEnd = false);

}  // namespace game
