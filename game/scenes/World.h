#pragma once
// The savanna every level is played in, built from content/world.json: the
// ground (tagged "Ground", as are the rocks, which can be stood on), water
// holes and a river (trigger volumes tagged "Water"), trees (solid trunks),
// bushes (triggers tagged "BushActivator"), grass (drawn only), the standard
// animal spawn points ("SpawnPoint_00", ..., tagged "AnimalSpawn") and named
// places that levels use as spawn points and destinations ("den",
// "waterhole", "lookout_rock", "baobab", ...). The navigation mesh is baked
// from it (or loaded from the cache) when it is built.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "nav/NavMeshSettings.h"
#include "scenes/WorldConfig.h"
#include "scenes/WorldData.h"

namespace rt {
class ContentReader;
class Scene;
class SceneObject;
class TerrainCollider;
class Transform;
}  // namespace rt

namespace game {

// The layer of tree crowns: triggers that block cameras, not bodies.
inline constexpr int kFoliageLayer = 8;

class World : public rt::Behaviour {
 public:
  static World* Instance;

  std::shared_ptr<const WorldData> data;
  rt::TerrainCollider* terrain = nullptr;
  std::vector<std::pair<std::string, rt::Transform*>> places;
  std::vector<rt::Transform*> spawnPoints;
  std::vector<rt::SceneObject*> waterVolumes;  // every "Water" trigger
  std::vector<rt::SceneObject*> bushes;
  std::vector<rt::SceneObject*> trees;

  // The current world's named place, or null.
  static rt::Transform* Place(std::string_view name);
  // The standard spawn points, in name order (empty without a world).
  static const std::vector<rt::Transform*>& SpawnPoints();
  // Height of the ground (the terrain, not rocks) at (x, z); 0 without a world.
  static float GroundHeight(float x, float z);
  static bool IsUnderWater(float x, float z, float depth = 0);
  static const WorldData* Data();

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

// Builds the world into the scene being built and makes its navigation mesh.
// Bad content is logged and yields an empty world object.
rt::SceneObject* BuildWorld(rt::Scene& scene);
// The world's data for this content (world.json's text), generated once and
// shared while the content stays the same; config receives the parsed content.
std::shared_ptr<const WorldData> WorldDataFor(const rt::ContentReader& content, WorldConfig& config);
// Walkable ground (without deep water), rocks, trunks and the boundary.
rt::NavMeshGeometry WorldNavGeometry(const WorldData& data, const WorldConfig& config);

// Content validator for world.json.
void RegisterWorld();

}  // namespace game
