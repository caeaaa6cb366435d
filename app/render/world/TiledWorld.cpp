/*
 * Cuts a landscape into square tiles, builds their meshes on worker threads and draws them at a
 * level of detail chosen by distance. Build sorts the source's props and grass into one job per
 * tile; Start queues the jobs for the workers, whose results wait under mutex_ until UploadReady
 * moves them to the GPU on the caller's thread. Prepare may be called between Build and the first
 * Update to have tiles ready around two points. Update then keeps uploads going frame by frame,
 * and the draw calls see only tiles that have been uploaded.
 */
#include "render/world/TiledWorld.h"

#include <chrono>

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

using rt::Vec3;

namespace {

// A strip hanging down from each edge of a tile's ground, so a coarser
// neighbour never shows a gap. It follows the tile's own edge (every `step`
// samples): whichever side of a seam lies higher hangs its strip over the gap.
// A gap can only be seen from the lower side (the higher ground hides it from
// its own), so each strip faces out of its tile only.
void AddSkirts(const HeightGrid& g, int x0, int z0, int x1, int z1, int step, MeshData& out) {
  // The last tile in a row can reach past the grid, since the tile size need not divide the cell
  // count; without the clamp P would read heights beyond the array.
  const int cells = g.resolution - 1;
  x1 = std::min(x1, cells);
  z1 = std::min(z1, cells);
  step = std::max(1, step);
  const float dx = g.sizeX / static_cast<float>(cells), dz = g.sizeZ / static_cast<float>(cells);
  auto P = [&](int x, int z) {
    return Vec3{g.origin.x + static_cast<float>(x) * dx, g.At(x, z), g.origin.z + static_cast<float>(z) * dz};
  };
  MeshBuilder b(out);
  b.SetColor(Rgb(150, 128, 84));
  const Vec3 down{0, -1.5f, 0};
  const Vec3 centre = (P(x0, z0) + P(x1, z1)) * 0.5f;
  // Orders the two ends so the quad faces away from the tile's centre. For an edge along +x, the
  // cross product with down points to -z: right for the z0 side, so the ends stay, while on the z1
  // side the dot product is negative and they swap.
  auto edge = [&](Vec3 a, Vec3 c) {
    Vec3 out = (a + c) * 0.5f - centre;
    out.y = 0;
    if (rt::Dot(rt::Cross(c - a, down), out) < 0) std::swap(a, c);
    b.Quad(a, c, c + down, a + down);
  };
  for (int x = x0; x < x1; x += step) {
    const int xn = std::min(x + step, x1);
    edge(P(x, z0), P(xn, z0));
    edge(P(x, z1), P(xn, z1));
  }
  for (int z = z0; z < z1; z += step) {
    const int zn = std::min(z + step, z1);
    edge(P(x0, z), P(x0, zn));
    edge(P(x1, z), P(x1, zn));
  }
}

}  // namespace

// The workers run on this object's members, so they have to be joined before those are destroyed.
TiledWorld::~TiledWorld() { Stop(); }

// Workers look at stop_ only between tiles, so the join can last as long as the tiles being built.
// The flag is lowered again afterwards, or workers launched by a later Start would quit at once.
void TiledWorld::Stop() {
  stop_ = true;
  for (std::thread& w : workers_) w.join();
  workers_.clear();
  stop_ = false;
}

// The workers must be gone first: they read jobs_ and order_ and write built_ and done_ while they
// run.
void TiledWorld::Clear() {
  Stop();
  jobs_.clear();
  order_.clear();
  built_.clear();
  done_.clear();
  isUploaded_.clear();
  onGpu_.clear();
  tiles_.clear();
  spare_.clear();
  uploaded_ = 0;
  ready_.clear();
  readyNext_ = 0;
  started_ = false;
  viewShown_ = false;
  stats_ = {};
}

// An invalid grid leaves the world empty: with no jobs, Prepare and Update return at once and
// nothing is drawn.
void TiledWorld::Build(const WorldSource& src) {
  Clear();
  const HeightGrid& g = src.grid;
  if (!g.valid()) return;
  const size_t samples = static_cast<size_t>(g.resolution) * static_cast<size_t>(g.resolution);
  // Workers read the samples after this call has returned, so the heights and water levels are
  // copied and grid_ is pointed at the copy instead of the caller's array.
  heights_.assign(g.heights, g.heights + samples);
  waterLevels_.clear();
  if (src.waterLevels) waterLevels_.assign(src.waterLevels, src.waterLevels + samples);
  grid_ = g;
  grid_.heights = heights_.data();
  flatWater_ = src.flatWater;

  const int cells = g.resolution - 1;
  const float cellX = g.sizeX / static_cast<float>(cells), cellZ = g.sizeZ / static_cast<float>(cells);
  // Rounded to whole cells, at least two: a 60 m tile over 2.5 m cells is 24 cells wide. The count
  // is measured along x and used on both axes.
  const int perTile = std::max(2, static_cast<int>(std::lround(tileSize / cellX)));
  perTile_ = perTile;
  // Rounded up so the remainder gets a tile of its own: 100 cells at 24 per tile make 5 tiles, the
  // last with 4 cells.
  const int tilesX = (cells + perTile - 1) / perTile, tilesZ = (cells + perTile - 1) / perTile;
  // Which tile a world point belongs to.
  auto tileOf = [&](float x, float z) {
    // Clamping gives a prop that stands off the grid to the nearest border tile instead of an
    // index out of range.
    int tx = std::clamp(static_cast<int>((x - g.origin.x) / (cellX * static_cast<float>(perTile))), 0, tilesX - 1);
    int tz = std::clamp(static_cast<int>((z - g.origin.z) / (cellZ * static_cast<float>(perTile))), 0, tilesZ - 1);
    return static_cast<size_t>(tz * tilesX + tx);
  };
  jobs_.resize(static_cast<size_t>(tilesX * tilesZ));
  // Tiles arrive and come into view in play: their lists do not grow then.
  tiles_.reserve(jobs_.size());
  drawOrder_.reserve(jobs_.size());
  ready_.reserve(jobs_.size());
  spare_.reserve(jobs_.size());
  // One empty tile per job is allocated up front, with room for its parts, so UploadReady can take
  // it from here during play.
  while (spare_.size() < jobs_.size()) {
    spare_.push_back(std::make_unique<Tile>());
    spare_.back()->parts.reserve(kParts);
  }
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) {
      Job& j = jobs_[static_cast<size_t>(tz * tilesX + tx)];
      j.x0 = tx * perTile;
      j.z0 = tz * perTile;
      const float half = static_cast<float>(perTile) * 0.5f;
      // The centre of a full-size tile, even where the grid ends sooner: with 24 cells per tile, a
      // tile starting at cell 96 has its centre at cell 108 though the grid may stop at 100.
      // Height is left at 0 because the distance tests use only x and z.
      j.centre = {g.origin.x + (static_cast<float>(j.x0) + half) * cellX, 0,
                  g.origin.z + (static_cast<float>(j.z0) + half) * cellZ};
    }
  // Each prop keeps the seed it would have in one pass over the lists, so
  // its shape does not depend on which worker builds it.
  uint32_t seed = 1;
  // The counter runs on through all three lists, so one more tree changes the seeds of the bushes
  // and rocks after it. The products wrap at 32 bits (the second tree gets 198677742), and as the
  // factors are odd, no two props of a list share a seed.
  for (const TreeDesc& t : src.trees) jobs_[tileOf(t.position.x, t.position.z)].trees.push_back({t, seed++ * 2246822519u});
  for (const BushDesc& d : src.bushes) jobs_[tileOf(d.position.x, d.position.z)].bushes.push_back({d, seed++ * 3266489917u});
  for (const RockDesc& r : src.rocks) jobs_[tileOf(r.position.x, r.position.z)].rocks.push_back({r, seed++ * 668265263u});
  // Grass patches can straddle tiles: each tile takes the tufts inside it.
  for (const GrassDesc& gp : src.grass) {
    // The tiles under two opposite corners of the patch's bounding square span the range to visit.
    // An index splits back into column and row: 13 with 5 tiles per row is column 3, row 2.
    const size_t a = tileOf(gp.center.x - gp.radius, gp.center.z - gp.radius);
    const size_t c = tileOf(gp.center.x + gp.radius, gp.center.z + gp.radius);
    const int tx0 = static_cast<int>(a) % tilesX, tz0 = static_cast<int>(a) / tilesX;
    const int tx1 = static_cast<int>(c) % tilesX, tz1 = static_cast<int>(c) / tilesX;
    for (int tz = tz0; tz <= tz1; ++tz)
      for (int tx = tx0; tx <= tx1; ++tx) {
        rt::Vec2 lo{g.origin.x + static_cast<float>(tx * perTile) * cellX, g.origin.z + static_cast<float>(tz * perTile) * cellZ};
        rt::Vec2 hi{lo.x + static_cast<float>(perTile) * cellX, lo.y + static_cast<float>(perTile) * cellZ};
        // Border tiles are open outwards, so tufts of a patch that reaches past the grid still
        // fall in some tile's box.
        if (tx == tilesX - 1) hi.x = 1e9f;
        if (tz == tilesZ - 1) hi.y = 1e9f;
        if (tx == 0) lo.x = -1e9f;
        if (tz == 0) lo.y = -1e9f;
        jobs_[static_cast<size_t>(tz * tilesX + tx)].grass.push_back({gp, {lo, hi}});
      }
  }
}

// Runs on several workers at once without a lock: it only reads what Build left fixed and writes
// to its own `out`. The near and far versions are both made here, so changing detail while drawing
// never needs a rebuild.
void TiledWorld::BuildTile(const Job& j, Built& out) const {
  const HeightGrid& g = grid_;
  const float* levels = waterLevels_.empty() ? nullptr : waterLevels_.data();
  MeshData ground, groundFar, solidFar, water;
  TerrainStyle style;
  style.waterLevels = levels;
  style.waterLevel = flatWater_;
  const int x1 = j.x0 + perTile_, z1 = j.z0 + perTile_;
  style.step = 1;
  BuildTerrain(g, style, j.x0, j.z0, x1, z1, ground);
  style.step = farStep;
  BuildTerrain(g, style, j.x0, j.z0, x1, z1, groundFar);
  // The skirt's step has to match that of the ground it hangs from, or its top would leave the
  // mesh's edge.
  AddSkirts(g, j.x0, j.z0, x1, z1, 1, ground);
  AddSkirts(g, j.x0, j.z0, x1, z1, farStep, groundFar);
  // Only per-sample levels give a water sheet; the flat level merely reaches the terrain through
  // its style.
  if (levels) BuildWater(g, levels, j.x0, j.z0, x1, z1, water);
  // Parts split the tile evenly; a prop belongs where it stands.
  const int cells = g.resolution - 1;
  float cutX[kSplit + 1], cutZ[kSplit + 1];
  for (int k = 0; k <= kSplit; ++k) {
    // The division is done in floats so that an odd tile width splits evenly: with two parts per
    // side, a 25-cell tile starting at cell 25 is cut at 37.5.
    cutX[k] = g.origin.x + static_cast<float>(j.x0 * kSplit + perTile_ * k) / kSplit * (g.sizeX / static_cast<float>(cells));
    cutZ[k] = g.origin.z + static_cast<float>(j.z0 * kSplit + perTile_ * k) / kSplit * (g.sizeZ / static_cast<float>(cells));
  }
  // The result stays within 0 to kSplit - 1: a point outside the tile lands in the nearest end
  // part, and one exactly on a cut goes to the higher part.
  auto along = [](const float* cut, float v) {
    int k = 0;
    while (k < kSplit - 1 && v >= cut[k + 1]) ++k;
    return k;
  };
  auto partOf = [&](Vec3 p) { return along(cutX, p.x) + along(cutZ, p.z) * kSplit; };
  struct Parts {
    MeshData props, propsFar, grass, grassFar;
  } parts[kParts];
  {
    // Collects the far version of all the tile's props in one mesh, which lets DrawOpaque show a
    // distant tile's props in a single draw.
    MeshBuilder whole(solidFar);
    auto builders = [&](Vec3 p) {
      Parts& q = parts[partOf(p)];
      return std::pair{MeshBuilder(q.props), MeshBuilder(q.propsFar)};
    };
    // Each version gets the same seed, so a prop keeps its shape when the detail changes.
    for (const auto& t : j.trees) {
      auto [near, far] = builders(t.desc.position);
      AddTree(near, t.desc, t.seed, true);
      AddTree(far, t.desc, t.seed, false);
      AddTree(whole, t.desc, t.seed, false);
    }
    for (const auto& d : j.bushes) {
      auto [near, far] = builders(d.desc.position);
      AddBush(near, d.desc, d.seed, true);
      AddBush(far, d.desc, d.seed, false);
      AddBush(whole, d.desc, d.seed, false);
    }
    for (const auto& r : j.rocks) {
      auto [near, far] = builders(r.desc.position);
      // Rocks have no reduced version: the same triangles go into all three meshes.
      AddRock(near, r.desc, r.seed);
      AddRock(far, r.desc, r.seed);
      AddRock(whole, r.desc, r.seed);
    }
  }
  for (int q = 0; q < kParts; ++q) {
    MeshBuilder near(parts[q].grass), far(parts[q].grassFar);
    for (const auto& [gp, box] : j.grass) {
      // The patch's share of this tile, cut at the middle.
      rt::Vec2 lo = box.first, hi = box.second;
      // Undoes the numbering of partOf. Sides on an inner cut take the cut's position; outer sides
      // keep the limits of the tile's box, including the open ones at the grid's border.
      const int px = q % kSplit, pz = q / kSplit;
      if (px > 0) lo.x = cutX[px];
      if (px < kSplit - 1) hi.x = cutX[px + 1];
      if (pz > 0) lo.y = cutZ[pz];
      if (pz < kSplit - 1) hi.y = cutZ[pz + 1];
      AddGrassPatch(near, g, levels, gp, lo, hi);
      AddGrassPatch(far, g, levels, gp, lo, hi, grassFarEvery);
    }
  }
  Vec3 lo, hi, mlo, mhi;
  bool any = false;
  // Widens the tile's box by a mesh, or starts the box with the first mesh that has geometry.
  // Empty meshes are passed over, so lo and hi mean something only once `any` is set.
  auto grow = [&](const MeshData& m, float pad) {
    if (!m.Bounds(mlo, mhi)) return;
    mlo.y -= pad;
    mhi.y += pad;
    lo = any ? Vec3{std::min(lo.x, mlo.x), std::min(lo.y, mlo.y), std::min(lo.z, mlo.z)} : mlo;
    hi = any ? Vec3{std::max(hi.x, mhi.x), std::max(hi.y, mhi.y), std::max(hi.z, mhi.z)} : mhi;
    any = true;
  };
  for (int q = 0; q < kParts; ++q) {
    Built::Part& bq = out.parts[q];
    const Parts& p = parts[q];
    Vec3 qlo, qhi;
    bool qany = false;
    // The part's box covers both detail levels of props and grass, so one box serves for culling
    // whichever is drawn. A part with nothing in it keeps `any` false and is dropped at upload.
    for (const MeshData* m : {&p.props, &p.propsFar, &p.grass, &p.grassFar}) {
      if (!m->Bounds(mlo, mhi)) continue;
      qlo = qany ? Vec3{std::min(qlo.x, mlo.x), std::min(qlo.y, mlo.y), std::min(qlo.z, mlo.z)} : mlo;
      qhi = qany ? Vec3{std::max(qhi.x, mhi.x), std::max(qhi.y, mhi.y), std::max(qhi.z, mhi.z)} : mhi;
      qany = true;
    }
    if (!qany) continue;
    bq.any = true;
    bq.lo = qlo;
    bq.hi = qhi;
    grow(p.props, 0);
    grow(p.propsFar, 0);
    grow(p.grass, 0);
    grow(p.grassFar, 0);
    IndexMeshFaceLit(p.props, bq.props);
    IndexMeshFaceLit(p.propsFar, bq.propsFar);
    IndexMeshFaceLit(p.grass, bq.grass);
    IndexMeshFaceLit(p.grassFar, bq.grassFar);
  }
  grow(ground, 0);
  // The padding keeps a tile from being culled while a crest still shows: a level sheet at height
  // 10 counts as 9.7 to 10.3.
  grow(water, 0.3f);  // the waves
  out.any = any;
  out.lo = lo;
  out.hi = hi;
  if (!any) return;
  IndexMeshFaceLit(ground, out.ground);
  IndexMeshFaceLit(groundFar, out.groundFar);
  IndexMeshFaceLit(solidFar, out.propsFar);
  IndexMesh(water, out.water);
}

// Each worker takes the next place in order_ until the queue ends or stop_ is raised. Both next_
// and stop_ are used outside the mutex and so must be atomic. The slow build also runs unlocked;
// only handing over the result takes the lock, with built_ filled before anyone can see done_ set.
void TiledWorld::Work() {
  for (;;) {
    if (stop_) return;
    const size_t k = next_++;
    if (k >= order_.size()) return;
    const size_t i = order_[k];
    auto b = std::make_unique<Built>();
    b->job = i;
    BuildTile(jobs_[i], *b);
    std::lock_guard<std::mutex> lock(mutex_);
    built_[i] = std::move(b);
    done_[i] = 1;
    finished_.notify_all();
  }
}

// Works before the tile is built, from its centre alone. The reach of 0.75 tile widths covers a
// square tile's half diagonal of about 0.71: 45 m against 42.4 m for a 60 m tile. Real heights are
// not known yet, hence the generous 200 m above and below the camera.
bool TiledWorld::InView(size_t i, const Frustum& f, Vec3 cam) const {
  const float cellX = grid_.sizeX / static_cast<float>(grid_.resolution - 1);
  const float reach = static_cast<float>(perTile_) * cellX * 0.75f;
  const Vec3 c = jobs_[i].centre;
  const float dx = c.x - cam.x, dz = c.z - cam.z;
  return std::sqrt(dx * dx + dz * dz) - reach < waitDistance &&
         f.Intersects({c.x - reach, cam.y - 200.0f, c.z - reach}, {c.x + reach, cam.y + 200.0f, c.z + reach});
}

// True when the circle around the point may touch the tile, with the same reach as InView.
bool TiledWorld::Around(size_t i, Vec3 point, float radius) const {
  const float cellX = grid_.sizeX / static_cast<float>(grid_.resolution - 1);
  const float reach = static_cast<float>(perTile_) * cellX * 0.75f;
  const Vec3 c = jobs_[i].centre;
  const float dx = c.x - point.x, dz = c.z - point.z;
  return std::sqrt(dx * dx + dz * dz) - reach < radius;
}

// Orders the jobs and launches the workers. The penalty of 1e6 puts all tiles that `near` accepts
// ahead of the others: one accepted at 300 m comes before one refused at 50 m, whose key is
// 1000050. No workers may be running when this is called.
template <class Near>
void TiledWorld::Start(Vec3 cam, Near&& near) {
  started_ = true;
  // Tiles in view near the camera first, then the rest by distance.
  std::vector<std::pair<float, size_t>> keyed;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    const Vec3 c = jobs_[i].centre;
    const float dx = c.x - cam.x, dz = c.z - cam.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    keyed.push_back({near(i) ? d : d + 1e6f, i});
  }
  std::sort(keyed.begin(), keyed.end());
  order_.clear();
  for (const auto& [d, i] : keyed) order_.push_back(i);
  // The result slots and flags must have their full size before the first thread starts, since
  // workers index them by job.
  built_.clear();
  built_.resize(jobs_.size());
  done_.assign(jobs_.size(), 0);
  isUploaded_.assign(jobs_.size(), 0);
  onGpu_.assign(jobs_.size(), 0);
  next_ = 0;
  // hardware_concurrency may return 0 when the count is unknown. Half the threads are used,
  // between 1 and 4: 1 gives 1, 6 gives 3, 16 gives 4.
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const unsigned count = std::clamp(hw / 2, 1u, 4u);
  for (unsigned w = 0; w < count; ++w) workers_.emplace_back([this] { Work(); });
}

// Blocks until each tile that `need` picks is built. The test runs under mutex_, so `need` must
// not lock it, and the jobs must already be queued by Start or the wait would not end.
template <class Need>
void TiledWorld::WaitFor(Need&& need) {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] {
    for (size_t i = 0; i < jobs_.size(); ++i)
      if (!done_[i] && need(i)) return false;
    return true;
  });
}

// Works once per Build and only ahead of the first Update; after Start it does nothing. Tiles
// around either point go first in the queue, sorted by distance from `point`.
void TiledWorld::Prepare(Vec3 point, Vec3 other, float radius) {
  if (jobs_.empty() || started_) return;
  auto near = [&](size_t i) { return Around(i, point, radius) || Around(i, other, radius); };
  Start(point, near);
  WaitFor(near);
  UploadReady();
}

// Takes over finished tiles and uploads them. A budget of zero or less means no limit. What the
// budget leaves stays in ready_, with readyNext_ marking where the next call resumes.
void TiledWorld::UploadReady(float budgetMs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const size_t i : order_)
      if (done_[i] && !isUploaded_[i]) {
        // Set when the result leaves built_, so it is not taken twice; onGpu_ follows when its
        // turn to upload comes.
        isUploaded_[i] = 1;
        ready_.push_back(std::move(built_[i]));
      }
  }
  // Far tiles finished together would stall one frame; they go up a few a
  // frame instead, nearest first.
  const auto start = std::chrono::steady_clock::now();
  while (readyNext_ < ready_.size()) {
    // Checked between tiles only, so a tile that has been begun is finished even if it overruns.
    if (budgetMs > 0 &&
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count() > budgetMs)
      break;
    std::unique_ptr<Built> b = std::move(ready_[readyNext_++]);
    // Tiles without geometry count too, or uploaded_ would never reach the number of jobs and the
    // workers would not be joined.
    ++uploaded_;
    if (b) onGpu_[b->job] = 1;
    if (!b || !b->any) continue;
    std::unique_ptr<Tile> t;
    if (spare_.empty()) {
      t = std::make_unique<Tile>();
    } else {
      t = std::move(spare_.back());
      spare_.pop_back();
    }
    t->lo = b->lo;
    t->hi = b->hi;
    t->ground.Upload(b->ground);
    t->groundFar.Upload(b->groundFar);
    t->propsFar.Upload(b->propsFar);
    t->water.Upload(b->water);
    // The CPU meshes are freed at the end of this pass, so the counts the drawing statistics need
    // are kept. The world's total adds up only the near versions.
    t->groundTris = b->ground.TriangleCount();
    t->groundFarTris = b->groundFar.TriangleCount();
    t->propFarTris = b->propsFar.TriangleCount();
    stats_.triangles += t->groundTris;
    for (const Built::Part& bq : b->parts) {
      if (!bq.any) continue;
      // Empty parts are left out, so an index into t->parts is not the part's place in the tile.
      Part& q = t->parts.emplace_back();
      q.lo = bq.lo;
      q.hi = bq.hi;
      q.props.Upload(bq.props);
      q.propsFar.Upload(bq.propsFar);
      q.grass.Upload(bq.grass);
      q.grassFar.Upload(bq.grassFar);
      q.propTris = bq.props.TriangleCount();
      q.propFarTris = bq.propsFar.TriangleCount();
      q.grassTris = bq.grass.TriangleCount();
      q.grassFarTris = bq.grassFar.TriangleCount();
      stats_.triangles += q.propTris + q.grassTris;
    }
    tiles_.push_back(std::move(t));
  }
  if (readyNext_ == ready_.size()) {
    ready_.clear();
    readyNext_ = 0;
  }
  stats_.tiles = static_cast<int>(tiles_.size());
  // Nothing is left to build, so the workers only have to be joined. The lock taken above is
  // already released, as a worker may still need it to finish.
  if (uploaded_ == jobs_.size()) Stop();
}

// Call once a frame. The first call blocks for the tiles in view, or for all of them if `complete`
// is set; later calls only upload within the budget and ignore `complete`.
void TiledWorld::Update(const Frustum& f, Vec3 cam, bool complete) {
  if (jobs_.empty() || uploaded_ == jobs_.size()) return;
  if (!started_) Start(cam, [&](size_t i) { return InView(i, f, cam); });
  if (!viewShown_) {
    // The first frame shows what is in view; far tiles fill in behind the haze.
    // Those built ahead of it (Prepare) need no wait.
    viewShown_ = true;
    auto need = [&](size_t i) { return complete || InView(i, f, cam); };
    WaitFor(need);
    UploadReady(kUploadBudgetMs);
    // If the budget ran out before a needed tile was uploaded, a second pass goes on with the
    // rest, so the first frame has no holes.
    for (size_t i = 0; i < jobs_.size(); ++i)
      if (!onGpu_[i] && need(i)) return UploadReady();
    return;
  }
  UploadReady(kUploadBudgetMs);
}

// Each axis gives 0 when the camera is within the box's span, otherwise the gap to the nearer
// side: for x from 10 to 20, a camera at 4 is 6 away and one at 25 is 5 away. Squares are compared
// to save the root.
bool TiledWorld::Visible(Vec3 lo, Vec3 hi, const Frustum& f, Vec3 cam, float distance) {
  // Distance to the box on the ground plane.
  float dx = std::max({lo.x - cam.x, 0.0f, cam.x - hi.x});
  float dz = std::max({lo.z - cam.z, 0.0f, cam.z - hi.z});
  if (dx * dx + dz * dz > distance * distance) return false;
  return f.Intersects(lo, hi);
}

// Picks detail per tile for the ground and per part for props and grass. The drawn figures start
// again each call, while the tile and triangle totals from uploading stay.
void TiledWorld::DrawOpaque(SceneRenderer& r, const Frustum& f, Vec3 cam) {
  stats_.drawn = 0;
  stats_.drawnTriangles = stats_.groundDrawn = stats_.propsDrawn = stats_.grassDrawn = 0;
  // Nearest first, so the depth test turns away what lies behind before it is shaded.
  drawOrder_.clear();
  for (const auto& t : tiles_) {
    if (!Visible(*t, f, cam, drawDistance)) continue;
    // Squared distance to the box's centre is enough, as only the order matters.
    float dx = (t->lo.x + t->hi.x) * 0.5f - cam.x, dz = (t->lo.z + t->hi.z) * 0.5f - cam.z;
    drawOrder_.push_back({dx * dx + dz * dz, t.get()});
  }
  std::sort(drawOrder_.begin(), drawOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [dist, tile] : drawOrder_) {
    const Tile* t = tile;
    ++stats_.drawn;
    // The tile has already passed the frustum test, so failing here means it is too far. Its box
    // encloses its parts, so none of them can be near either.
    if (!Visible(*t, f, cam, propDetailDistance)) {
      // All far: one draw for the tile's props.
      if (t->propsFar.count()) r.DrawStatic(t->propsFar, false);
      stats_.propsDrawn += t->propFarTris;
    } else {
      for (const Part& q : t->parts) {
        if (!q.props.count() || !Visible(q, f, cam, drawDistance)) continue;
        const bool near = Visible(q, f, cam, propDetailDistance);
        r.DrawStatic(near ? q.props : q.propsFar, near);
        stats_.propsDrawn += near ? q.propTris : q.propFarTris;
      }
    }
    if (Visible(*t, f, cam, grassDistance)) {
      for (const Part& q : t->parts) {
        // Past grassDistance no grass is drawn at all; between grassDetailDistance and that, the
        // thinned version stands in.
        if (!q.grass.count() || !Visible(q, f, cam, grassDistance)) continue;
        const bool near = Visible(q, f, cam, grassDetailDistance);
        r.DrawStatic(near ? q.grass : q.grassFar, true, true);
        stats_.grassDrawn += near ? q.grassTris : q.grassFarTris;
      }
    }
    // The ground last: what stands on it hides much of it.
    if (Visible(*t, f, cam, detailDistance)) {
      // Neighbours may be drawn at different steps; the skirts built into both versions cover the
      // seam.
      r.DrawStatic(t->ground, false);
      stats_.groundDrawn += t->groundTris;
    } else {
      r.DrawStatic(t->groundFar, false);
      stats_.groundDrawn += t->groundFarTris;
    }
  }
  stats_.drawnTriangles = stats_.groundDrawn + stats_.propsDrawn + stats_.grassDrawn;
}

// Goes through the tiles in upload order, not by distance, and does not add to the statistics.
void TiledWorld::DrawWater(SceneRenderer& r, const Frustum& f, Vec3 cam) {
  for (const auto& t : tiles_)
    if (t->water.count() && Visible(*t, f, cam, drawDistance)) r.DrawWater(t->water, 0);
}

}  // namespace app
