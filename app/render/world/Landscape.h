#pragma once
// The savanna's static geometry built on the CPU: terrain coloured by height
// and slope, the water sheet, and the props (acacias, baobabs, bushes, rocks,
// grass tufts). Pure: no GL.
#include <cstdint>
#include <vector>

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
  float waterLevel = -1e9f;  // sand below this plus a margin
  int maxCells = 160;        // per side; the grid is decimated to stay under it
};

// Flat-shaded terrain; each triangle's colour comes from its height, slope and
// a little noise, so the ground reads as grass, dry grass, dirt, sand and rock.
void BuildTerrain(const HeightGrid& grid, const TerrainStyle& style, MeshData& out);

// A water sheet over the cells that lie under `level` (with a border), as a
// grid the water shader ripples. Vertex alpha carries the depth (0 shallow).
void BuildWater(const HeightGrid& grid, float level, int cells, MeshData& out);

enum class PropKind { Acacia, Baobab, Bush, Rock, Grass, Reeds, Log };

// Appends one prop at a ground position. `seed` varies its shape. Grass and
// leaves get bone values > 0 so the wind sways them.
void AddProp(MeshBuilder& b, PropKind kind, rt::Vec3 groundPos, float scale, uint32_t seed);

// Scatters grass tufts and small bushes over the grid where it is flat and
// dry, deterministic for a seed. `density` is tufts per 100 m^2.
void ScatterGrass(const HeightGrid& grid, float waterLevel, float density, uint32_t seed, MeshData& out);

}  // namespace app
