#pragma once
// The savanna's static geometry built on the CPU: terrain coloured by height
// and slope, the water sheet, and the props (acacias, baobabs, bushes, rocks,
// grass tufts). Pure: no GL.
#include <cstdint>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"
#include "render/mesh/MeshBuilder.h"

namespace app {

struct HeightGrid {
  int resolution = 0;         // samples per side
  float sizeX = 0, sizeZ = 0;  // metres
  rt::Vec3 origin{};           // world position of sample (0, 0)
  const float* heights = nullptr;  // heights[z * resolution + x], added to origin.y

  bool valid() const { return resolution >= 2 && sizeX > 0 && sizeZ > 0 && heights; }
  float At(int x, int z) const { return origin.y + heights[z * resolution + x]; }
  // World height at (wx, wz), bilinear within the grid, clamped at the edges.
  float Sample(float wx, float wz) const;
};

struct TerrainStyle {
  float waterLevel = -1e9f;        // sand below this plus a margin (one level for all)
  const float* waterLevels = nullptr;  // or per sample, kDry where dry
  int step = 1;                    // samples per triangle edge
};
constexpr float kDryLevel = -1e9f;

// Flat-shaded terrain over the sample range [x0, x1) x [z0, z1) (cells);
// each triangle's colour comes from its height, slope, wetness and a little
// noise, so the ground reads as grass, dry grass, dirt, sand and rock.
void BuildTerrain(const HeightGrid& grid, const TerrainStyle& style, int x0, int z0, int x1, int z1, MeshData& out);
inline void BuildTerrain(const HeightGrid& grid, const TerrainStyle& style, MeshData& out) {
  BuildTerrain(grid, style, 0, 0, grid.resolution - 1, grid.resolution - 1, out);
}

// A water sheet over the wet cells of [x0, x1) x [z0, z1): a cell is wet when
// any corner has a level. Each vertex sits at its water level (a river falls
// along its course); vertex alpha carries the depth (0 shallow).
void BuildWater(const HeightGrid& grid, const float* levels, int x0, int z0, int x1, int z1, MeshData& out);
// The same with one level everywhere (scenes without a world's water map).
void BuildFlatWater(const HeightGrid& grid, float level, int cells, MeshData& out);

struct TreeDesc {
  bool baobab = false;
  rt::Vec3 position{};
  float yaw = 0, trunkRadius = 0.4f, trunkHeight = 3, height = 6, canopyRadius = 4;
};
struct BushDesc {
  rt::Vec3 position{};
  float radius = 1.2f, yaw = 0;
};
struct RockDesc {
  rt::Vec3 position{}, size{1, 1, 1};
  rt::Quat rotation{};
};
struct GrassDesc {
  rt::Vec3 center{};
  float radius = 8, density = 4, height = 0.6f;
  uint32_t seed = 0;
};

// `detailed` false gives the far version: the same outline, a fraction of the triangles.
void AddTree(MeshBuilder& b, const TreeDesc& t, uint32_t seed, bool detailed = true);
void AddBush(MeshBuilder& b, const BushDesc& d, uint32_t seed, bool detailed = true);
void AddRock(MeshBuilder& b, const RockDesc& r, uint32_t seed);
// Tufts over a grass patch's disc, on the ground and off the water; only the
// tufts inside [lo, hi] (x, z) are added, so patches can be cut into tiles.
// `density` is blades per square metre; a tuft carries about five.
// `every` keeps one tuft in that many (the far version: the same tufts where
// they remain, so nothing moves when the near version takes over).
void AddGrassPatch(MeshBuilder& b, const HeightGrid& grid, const float* waterLevels, const GrassDesc& g,
                   rt::Vec2 lo, rt::Vec2 hi, int every = 1);

enum class PropKind { Acacia, Baobab, Bush, Rock, Grass, Reeds, Log };

// Appends one prop at a ground position. `seed` varies its shape. Grass and
// leaves get bone values > 0 so the wind sways them.
void AddProp(MeshBuilder& b, PropKind kind, rt::Vec3 groundPos, float scale, uint32_t seed);

// Scatters grass tufts and small bushes over the grid where it is flat and
// dry, deterministic for a seed. `density` is tufts per 100 m^2.
void ScatterGrass(const HeightGrid& grid, float waterLevel, float density, uint32_t seed, MeshData& out);

}  // namespace app
