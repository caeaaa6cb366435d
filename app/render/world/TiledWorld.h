#pragma once
// The static world cut into square tiles so only what the camera can see is
// drawn: the ground with its props, the water, and the grass (near tiles only).
#include <memory>
#include <vector>

#include "render/Frustum.h"
#include "render/SceneRenderer.h"
#include "render/gl/GpuMesh.h"
#include "render/world/Landscape.h"

namespace app {

struct WorldSource {
  HeightGrid grid;
  const float* waterLevels = nullptr;  // per sample, or null
  float flatWater = kDryLevel;         // one level for all, when there is no map
  std::vector<TreeDesc> trees;
  std::vector<BushDesc> bushes;
  std::vector<RockDesc> rocks;
  std::vector<GrassDesc> grass;
};

struct TiledStats {
  int tiles = 0, drawn = 0;
  size_t triangles = 0, drawnTriangles = 0;
};

class TiledWorld {
 public:
  float tileSize = 48.0f;
  float drawDistance = 360.0f;
  float grassDistance = 70.0f;
  float propDetailDistance = 120.0f;
  // Near tiles show the ground at full detail, far ones every third sample;
  // skirts hide the seams between them.
  float detailDistance = 70.0f;
  int farStep = 4;

  void Build(const WorldSource& src);
  void Clear() { tiles_.clear(); }
  bool empty() const { return tiles_.empty(); }
  // Opaque parts (ground, props, grass).
  void DrawOpaque(SceneRenderer& r, const Frustum& f, rt::Vec3 camera);
  void DrawWater(SceneRenderer& r, const Frustum& f, rt::Vec3 camera);
  const TiledStats& stats() const { return stats_; }

 private:
  struct Tile {
    rt::Vec3 lo, hi;
    GpuMesh ground, groundFar, props, propsFar, grass, water;
    size_t groundTris = 0, groundFarTris = 0, propTris = 0, propFarTris = 0, grassTris = 0;
  };
  bool Visible(const Tile& t, const Frustum& f, rt::Vec3 camera, float distance) const;
  std::vector<std::unique_ptr<Tile>> tiles_;
  std::vector<std::pair<float, const Tile*>> order_;
  TiledStats stats_;
};

}  // namespace app
