#pragma once
// The savanna as plain data: what the world builder turns into scene objects
// and what the desktop client draws. Positions are world metres, Y up.
#include <cstdint>
#include <string>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"

namespace game {

struct WorldWater {
  enum class Kind { Hole, River };
  Kind kind = Kind::Hole;
  std::string name;
  // Hole: a round pool. River: a channel along `path` (centre line, y = level there).
  rt::Vec3 center{};
  float radius = 0;
  float width = 0;
  float level = 0;  // surface height (a hole's; a river's at its source)
  float depth = 0;  // deepest point below the surface
  std::vector<rt::Vec3> path;
  // Stretches of a river shallow enough to walk through, as [from, to] indices into path.
  std::vector<std::pair<int, int>> fords;
};

struct WorldTree {
  enum class Kind { Acacia, Baobab };
  Kind kind = Kind::Acacia;
  rt::Vec3 position{};  // foot of the trunk, on the ground
  float yaw = 0;        // degrees
  float trunkRadius = 0.4f;
  float trunkHeight = 3.0f;  // where the crown begins
  float height = 6.0f;       // top of the crown
  float canopyRadius = 4.0f;
};

struct WorldBush {
  rt::Vec3 position{};
  float radius = 1.2f;
  float yaw = 0;
};

struct WorldRock {
  std::string group;  // the outcrop it belongs to ("kopje")
  rt::Vec3 position{};  // centre of the box
  rt::Vec3 size{};      // full size
  rt::Quat rotation{};
};

// Grass is drawn, never simulated: the client scatters `density` blades per
// square metre over the disc, from its own seed.
struct WorldGrassPatch {
  rt::Vec3 center{};
  float radius = 8;
  float density = 4;
  float height = 0.6f;
  uint32_t seed = 0;
};

struct WorldPlace {
  std::string name;
  rt::Vec3 position{};  // on the ground
  float yaw = 0;
};

struct WorldData {
  // Height field: resolution x resolution samples from (minX, minZ) over
  // sizeX x sizeZ, row by row along +Z (heights[z * resolution + x]).
  float minX = 0, minZ = 0, sizeX = 0, sizeZ = 0;
  int resolution = 0;
  std::vector<float> heights;
  // Water surface at each height sample, kDry where there is none.
  static constexpr float kDry = -1e9f;
  std::vector<float> waterLevels;

  std::vector<WorldWater> water;
  std::vector<WorldTree> trees;
  std::vector<WorldBush> bushes;
  std::vector<WorldRock> rocks;
  std::vector<WorldGrassPatch> grass;
  std::vector<WorldPlace> places;
  std::vector<WorldPlace> spawnPoints;  // "SpawnPoint_00" ...

  float cellX() const { return resolution > 1 ? sizeX / static_cast<float>(resolution - 1) : 0; }
  float cellZ() const { return resolution > 1 ? sizeZ / static_cast<float>(resolution - 1) : 0; }
  // The ground as the terrain collider has it (the same triangles).
  float GroundHeight(float x, float z) const;
  // Surface of the water at (x, z); false on dry land.
  bool WaterLevel(float x, float z, float& level) const;
  // Water deeper than `depth` over the ground here.
  bool UnderWater(float x, float z, float depth = 0) const;
  const WorldPlace* FindPlace(const std::string& name) const;
};

}  // namespace game
