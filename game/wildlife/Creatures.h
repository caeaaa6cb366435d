#pragma once
// The creatures' side of the game's registration: templates (the lion, one per
// species, the family members, the pooled kinds), content validators and the
// runner's hooks; plus builders the scene builders call for the managers.
#include <string_view>

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

// Template names.
inline constexpr const char* kLionTemplate = "Lion";          // playerData.GamePlayPrefab
inline constexpr const char* kFamilyMateTemplate = "FamilyMate";
inline constexpr const char* kFamilyCubTemplate = "FamilyCub";
inline constexpr const char* kMarkTemplate = "Mark";
inline constexpr const char* kBloodTemplate = "BloodParticle";
inline constexpr const char* kButterfliesTemplate = "ButterFlies";
inline constexpr const char* kFirefliesTemplate = "Jugnoo";
inline constexpr const char* kRabbitTemplate = "Rabbit";
inline constexpr const char* kCoinBagTemplate = "CoinBag";
inline constexpr const char* kEnemyFillTemplate = "EnemyFillImg";

// The animator controllers the game's creatures and menus play.
inline constexpr std::string_view kAnimatorControllers[] = {"lion", "family", "wings", "rabbit", "animal"};

void RegisterCreatures();

// Scene managers, each on its own object named after its class.
rt::SceneObject* BuildObjectPooler(rt::Transform* parent = nullptr);   // "Velto_ObjectPooler", six entries
rt::SceneObject* BuildEnemyManager(rt::Transform* parent = nullptr);   // "EnemyManager", content species table
rt::SceneObject* BuildDynamicEnvManager(rt::Transform* parent = nullptr);
rt::SceneObject* BuildCoinsSpawner(rt::Transform* parent = nullptr);

// Makes a world bush wake swarms: a BushActivator, and a trigger around it
// when it has none. Bushes already awake are left alone.
void AttachBushActivator(rt::SceneObject& bush, float radius = 2.5f);

}  // namespace game
