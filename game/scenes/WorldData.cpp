/*
 * Answers height and water questions from the sampled grids. GroundHeight interpolates inside one
 * triangle of a cell, WaterLevel takes the nearest water sample and checks it against that ground,
 * and UnderWater compares the two. A resolution below 2 gives height 0 and no water.
 */
#include "scenes/WorldData.h"

#include <algorithm>
#include <cmath>

namespace game {

float WorldData::GroundHeight(float x, float z) const {
  if (resolution < 2) return 0;
  const float cx = cellX(), cz = cellZ();
  const int last = resolution - 1;
  float gx = std::clamp((x - minX) / cx, 0.0f, static_cast<float>(last));
  float gz = std::clamp((z - minZ) / cz, 0.0f, static_cast<float>(last));
  // On the far edge gx equals last; taking the cell before it keeps ix + 1 inside the grid, with
  // fx = 1.
  int ix = std::min(static_cast<int>(gx), last - 1);
  int iz = std::min(static_cast<int>(gz), last - 1);
  float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
  const size_t n = static_cast<size_t>(resolution);
  auto at = [&](int i, int k) { return heights[static_cast<size_t>(k) * n + static_cast<size_t>(i)]; };
  const float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
  // The same split as the terrain collider: diagonal from (x+1, z) to (x, z+1).
  if (fx + fz <= 1.0f) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
  // With h00 = h10 = h01 = 4 and h11 = 8, fx = fz = 0.75 gives 8 - 1 - 1 = 6; the other triangle
  // stays flat at 4.
  return h11 + (fx - 1.0f) * (h11 - h01) + (fz - 1.0f) * (h11 - h10);
}

bool WorldData::WaterLevel(float x, float z, float& level) const {
  if (resolution < 2 || waterLevels.empty()) return false;
  const int last = resolution - 1;
  int ix = std::clamp(static_cast<int>(std::lround((x - minX) / cellX())), 0, last);
  int iz = std::clamp(static_cast<int>(std::lround((z - minZ) / cellZ())), 0, last);
  float w = waterLevels[static_cast<size_t>(iz) * static_cast<size_t>(resolution) + static_cast<size_t>(ix)];
  if (w <= kDry) return false;
  if (w < GroundHeight(x, z)) return false;  // the nearest sample is wet, this spot is the bank
  level = w;
  return true;
}

bool WorldData::UnderWater(float x, float z, float depth) const {
  float level;
  return WaterLevel(x, z, level) && level - GroundHeight(x, z) > depth;
}

const WorldPlace* WorldData::FindPlace(const std::string& name) const {
  for (const auto& p : places)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace game
