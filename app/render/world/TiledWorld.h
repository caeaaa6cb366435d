#pragma once
// The static world cut into square tiles so only what the camera can see is
// drawn: the ground with its props, the water, and the grass (near tiles only).
// Tiles are built on worker threads, those in view and near the camera first:
// the first frame waits only for them, and the rest arrive over the next
// frames, far out in the haze.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "render/Frustum.h"
#include "render/SceneRenderer.h"
#include "render/gl/GpuMesh.h"
#include "render/mesh/MeshIndex.h"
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
  size_t groundDrawn = 0, propsDrawn = 0, grassDrawn = 0;  // triangles by kind
};

class TiledWorld {
 public:
  float tileSize = 48.0f;
  float drawDistance = 360.0f;
  float grassDistance = 100.0f;
  // Beyond this the grass shows one tuft in `grassFarEvery`: blades there
  // cover a few pixels each, and each costs the rasterizer a triangle setup.
  float grassDetailDistance = 60.0f;
  int grassFarEvery = 2;
  float propDetailDistance = 120.0f;
  // Near tiles show the ground at full detail, far ones every `farStep`
  // samples; skirts hide the seams between them.
  float detailDistance = 70.0f;
  int farStep = 4;
  // The first frame waits for the tiles in view within this distance.
  float waitDistance = 130.0f;

  TiledWorld() = default;
  ~TiledWorld();
  TiledWorld(const TiledWorld&) = delete;
  TiledWorld& operator=(const TiledWorld&) = delete;

  // Takes a copy of the source; the building starts at the next Update.
  void Build(const WorldSource& src);
  void Clear();
  // Nothing to draw and nothing coming.
  bool empty() const { return tiles_.empty() && jobs_.empty(); }
  // The workers have been set going (by Prepare or the first Update).
  bool started() const { return started_ || jobs_.empty(); }
  bool viewShown() const { return viewShown_ || jobs_.empty(); }
  // Puts the tiles the workers have finished on the GPU. The first call after
  // Build starts the workers, nearest to `camera` and in view first, and
  // waits for those in view within waitDistance (all of them when `complete`).
  void Update(const Frustum& f, rt::Vec3 camera, bool complete = false);
  // Starts the workers ahead of the first frame, nearest to `point` first,
  // and puts every tile within `radius` of `point` or `other` on the GPU, so
  // that frame finds them ready. Nothing when already started.
  void Prepare(rt::Vec3 point, rt::Vec3 other, float radius);
  // Opaque parts (ground, props, grass).
  void DrawOpaque(SceneRenderer& r, const Frustum& f, rt::Vec3 camera);
  void DrawWater(SceneRenderer& r, const Frustum& f, rt::Vec3 camera);
  const TiledStats& stats() const { return stats_; }
  // Every tile built and uploaded.
  bool complete() const { return !jobs_.empty() && uploaded_ == jobs_.size(); }

 private:
  template <class T>
  struct Placed {
    T desc;
    uint32_t seed;
  };
  // What one tile is made of.
  struct Job {
    int x0 = 0, z0 = 0;
    rt::Vec3 centre{};
    std::vector<Placed<TreeDesc>> trees;
    std::vector<Placed<BushDesc>> bushes;
    std::vector<Placed<RockDesc>> rocks;
    std::vector<std::pair<GrassDesc, std::pair<rt::Vec2, rt::Vec2>>> grass;  // patch, [lo, hi]
  };
  // Props and grass come in parts of a tile (kSplit x kSplit), so their
  // detail and whether they are drawn at all follow each part's distance and
  // view. A draw costs the driver little next to the triangles it saves.
  static constexpr int kSplit = 3, kParts = kSplit * kSplit;
  // A tile built on a worker, waiting for the GPU.
  struct Built {
    size_t job = 0;
    bool any = false;
    rt::Vec3 lo{}, hi{};
    IndexedMesh ground, groundFar, propsFar, water;
    struct Part {
      bool any = false;
      rt::Vec3 lo{}, hi{};
      IndexedMesh props, propsFar, grass, grassFar;
    } parts[kParts];
  };
  struct Part {
    rt::Vec3 lo{}, hi{};
    GpuMesh props, propsFar, grass, grassFar;
    size_t propTris = 0, propFarTris = 0, grassTris = 0, grassFarTris = 0;
  };
  struct Tile {
    rt::Vec3 lo, hi;
    GpuMesh ground, groundFar, water;
    GpuMesh propsFar;  // the whole tile's, when all of it is far
    size_t groundTris = 0, groundFarTris = 0, propFarTris = 0;
    std::vector<Part> parts;  // those holding props or grass
  };

  // Starts the workers: the tiles `near` says first, nearest to `camera`.
  template <class Near>
  void Start(rt::Vec3 camera, Near&& near);
  template <class Need>
  void WaitFor(Need&& need);
  bool InView(size_t job, const Frustum& f, rt::Vec3 camera) const;
  bool Around(size_t job, rt::Vec3 point, float radius) const;
  void Stop();
  void Work();
  void BuildTile(const Job& job, Built& out) const;
  // Puts finished tiles on the GPU until `budgetMs` is spent (all when 0).
  void UploadReady(float budgetMs = 0);
  static constexpr float kUploadBudgetMs = 3.0f;
  static bool Visible(rt::Vec3 lo, rt::Vec3 hi, const Frustum& f, rt::Vec3 camera, float distance);
  template <class T>
  static bool Visible(const T& t, const Frustum& f, rt::Vec3 camera, float distance) {
    return Visible(t.lo, t.hi, f, camera, distance);
  }

  // The source, owned: the workers read it while the game runs on.
  HeightGrid grid_;
  std::vector<float> heights_, waterLevels_;
  float flatWater_ = kDryLevel;
  int perTile_ = 1;

  std::vector<Job> jobs_;
  std::vector<size_t> order_;  // jobs in building order
  std::vector<std::unique_ptr<Built>> built_;  // by job, filled by the workers
  std::vector<unsigned char> done_;            // by job, guarded by mutex_
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::thread> workers_;
  size_t uploaded_ = 0;
  std::vector<unsigned char> isUploaded_;
  std::vector<std::unique_ptr<Built>> ready_;  // finished, not yet uploaded
  size_t readyNext_ = 0;
  std::vector<unsigned char> onGpu_;  // by job
  bool started_ = false;
  bool viewShown_ = false;  // the first frame's tiles in view are in

  std::vector<std::unique_ptr<Tile>> tiles_;
  // Made with the world, one per tile, so a tile arriving in play allocates nothing.
  std::vector<std::unique_ptr<Tile>> spare_;
  std::vector<std::pair<float, const Tile*>> drawOrder_;
  TiledStats stats_;
};

}  // namespace app
