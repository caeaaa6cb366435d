// What stands on the ground: rocks, trees, bushes, grass, the spawn points and
// the named places. Every draw comes from a seeded stream of its own, so adding
// bushes does not move the trees.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "content/ContentError.h"
#include "math/MathUtil.h"
#include "random/Rng.h"
#include "scenes/WorldGen.h"

namespace game::worldgen {
namespace {

// Each value is combined with the world's seed to start a separate generator. Changing a number,
// or inserting a name before others, would move what that stream places in existing worlds.
enum Stream : uint64_t { kRocks = 1, kTrees, kGroves, kBushes, kGrass, kSpawns };

// Round footprints already taken, in 8 m buckets.
class Footprints {
 public:
  void Add(float x, float z, float r) {
    items_.push_back({x, z, r});
    buckets_[Key(Cell(x), Cell(z))].push_back(items_.size() - 1);
    maxR_ = std::max(maxR_, r);
  }
  // Nothing within `gap` of the disc at (x, z) with radius r.
  bool Free(float x, float z, float r, float gap) const {
    // A disc is filed under the bucket of its centre, however wide it is, so the search is widened
    // by the largest radius so far. With r 0.3, gap 4 and maxR_ 2.4 the reach is 6.7, and x = 10
    // searches cells 0 to 2.
    const float reach = r + gap + maxR_;
    const int x0 = Cell(x - reach), x1 = Cell(x + reach), z0 = Cell(z - reach), z1 = Cell(z + reach);
    for (int cz = z0; cz <= z1; ++cz)
      for (int cx = x0; cx <= x1; ++cx) {
        auto it = buckets_.find(Key(cx, cz));
        if (it == buckets_.end()) continue;
        for (size_t i : it->second) {
          const Item& o = items_[i];
          if (std::hypot(o.x - x, o.z - z) < o.r + r + gap) return false;
        }
      }
    return true;
  }

 private:
  struct Item {
    float x, z, r;
  };
  // Floor rather than a plain cast, which would round towards zero and put -3 and 3 in the same
  // bucket.
  static int Cell(float v) { return static_cast<int>(std::floor(v / 8.0f)); }
  // The cast to unsigned keeps a negative z from spreading its sign bits over the half that holds
  // x.
  static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
  std::vector<Item> items_;
  std::unordered_map<int64_t, std::vector<size_t>> buckets_;
  float maxR_ = 0;
};

struct Site {
  const WorldConfig& c;
  const WorldData& w;
  std::vector<WorldConfig::Clearing> clearings;

  // The outer 60 percent of the rim is out of bounds. With a size of 800, a rim of 45 and a margin
  // of 2, |x| must stay below 400 - 29 = 371.
  bool InPlay(float x, float z, float margin) const {
    const float inner = c.rim.width * 0.6f + margin;
    return std::fabs(x) < c.sizeX * 0.5f - inner && std::fabs(z) < c.sizeZ * 0.5f - inner;
  }
  // No water within `margin` (the spot and a ring around it).
  bool Dry(float x, float z, float margin) const {
    if (w.UnderWater(x, z, -0.3f)) return false;
    if (margin <= 0) return true;
    for (int k = 0; k < 8; ++k) {
      float a = static_cast<float>(k) * (rt::kPi / 4);
      if (w.UnderWater(x + margin * std::cos(a), z + margin * std::sin(a), -0.3f)) return false;
    }
    return true;
  }
  // Central differences over 2 m along each axis. A rise of 1 m over those 2 m is a gradient of
  // 0.5, or 26.6 degrees, too steep for TryTree.
  float SlopeDegrees(float x, float z) const {
    const float e = 1.0f;
    float dx = (w.GroundHeight(x + e, z) - w.GroundHeight(x - e, z)) / (2 * e);
    float dz = (w.GroundHeight(x, z + e) - w.GroundHeight(x, z - e)) / (2 * e);
    return std::atan(std::sqrt(dx * dx + dz * dz)) * rt::kRad2Deg;
  }
  bool Clear(float x, float z, float r) const {
    for (const auto& cl : clearings)
      if (std::hypot(cl.x - x, cl.z - z) < cl.radius + r) return false;
    return true;
  }
  rt::Vec3 Ground(float x, float z) const { return {x, w.GroundHeight(x, z), z}; }
};

// The square root evens out the density: area grows with the square of the radius, so without it
// points would crowd the centre. The result's y holds the world's z.
rt::Vec2 InDisc(rt::Rng& rng, float cx, float cz, float radius) {
  const float r = radius * std::sqrt(rng.Value());
  const float a = rng.Range(0.0f, 2 * rt::kPi);
  return {cx + r * std::cos(a), cz + r * std::sin(a)};
}

float In(rt::Rng& rng, WorldRange r) { return rng.Range(r.min, r.max); }

void PlaceRocks(const Site& s, WorldData& w, Footprints& solid) {
  rt::Rng rng(s.c.seed, kRocks);
  for (const auto& oc : s.c.outcrops) {
    // At most 40 attempts per rock, so a cramped outcrop ends with fewer rocks instead of looping
    // for ever.
    for (int i = 0, tries = 0; i < oc.count && tries < oc.count * 40; ++tries) {
      rt::Vec2 p = InDisc(rng, oc.x, oc.z, oc.radius);
      // Random values are drawn before the tests, and the braces fix their order from left to
      // right, which keeps the world reproducible.
      rt::Vec3 size{In(rng, oc.size), In(rng, {oc.size.min * 0.6f, oc.size.max * 0.8f}), In(rng, oc.size)};
      const float yaw = rng.Range(0.0f, 360.0f);
      // Half the diagonal, so the circle covers the box at any yaw: 3 by 4 m gives 2.5.
      const float foot = 0.5f * std::hypot(size.x, size.z);
      if (!s.InPlay(p.x, p.y, foot) || !s.Clear(p.x, p.y, foot) || !s.Dry(p.x, p.y, foot)) continue;
      // Rocks may touch each other (that is what an outcrop is) but not sink into water.
      WorldRock rock;
      rock.group = oc.name;
      rock.size = size;
      rock.rotation = rt::Quat::Euler(0, yaw, 0);
      // The centre sits 0.35 of the height above the ground, which buries the lowest 15 percent: a
      // rock 2 m high reaches 0.3 m below the ground at its centre.
      rock.position = s.Ground(p.x, p.y) + rt::Vec3{0, size.y * 0.35f, 0};
      w.rocks.push_back(rock);
      solid.Add(p.x, p.y, foot * 0.8f);
      ++i;
    }
  }
}

// Draws the tree's sizes first, then tests the spot, and adds to the world only on success.
// spacing is the gap between the edges of footprints, and it applies to rocks as well as trunks,
// since solid holds both.
bool TryTree(const Site& s, WorldData& w, Footprints& solid, rt::Rng& rng, rt::Vec2 p, float spacing) {
  const auto& t = s.c.trees;
  const float trunk = In(rng, t.trunkRadius);
  const float height = In(rng, t.height);
  const float canopy = In(rng, t.canopy);
  const float yaw = rng.Range(0.0f, 360.0f);
  if (!s.InPlay(p.x, p.y, 2) || !s.Clear(p.x, p.y, trunk + 1) || !s.Dry(p.x, p.y, 4)) return false;
  if (s.SlopeDegrees(p.x, p.y) > 25 || !solid.Free(p.x, p.y, trunk, spacing)) return false;
  WorldTree tree;
  tree.position = s.Ground(p.x, p.y);
  tree.yaw = yaw;
  tree.trunkRadius = trunk;
  tree.height = height;
  tree.trunkHeight = height * 0.55f;
  tree.canopyRadius = canopy;
  w.trees.push_back(tree);
  solid.Add(p.x, p.y, trunk);
  return true;
}

void PlaceTrees(const Site& s, WorldData& w, Footprints& solid) {
  const auto& c = s.c;
  // Placed first and exactly where configured, without a random draw, so the trees after it keep
  // their distance from it.
  if (c.baobab.present) {
    WorldTree b;
    b.kind = WorldTree::Kind::Baobab;
    b.position = s.Ground(c.baobab.x, c.baobab.z);
    b.trunkRadius = c.baobab.trunkRadius;
    b.height = c.baobab.height;
    b.trunkHeight = c.baobab.height * 0.6f;
    b.canopyRadius = c.baobab.canopy;
    w.trees.push_back(b);
    solid.Add(c.baobab.x, c.baobab.z, b.trunkRadius);
  }
  // Groves come before the scattered trees, which have to fit around them; raising trees.count
  // leaves the groves where they are.
  rt::Rng groves(c.seed, kGroves);
  for (const auto& g : c.groves) {
    for (int i = 0, tries = 0; i < g.count && tries < g.count * 40; ++tries)
      if (TryTree(s, w, solid, groves, InDisc(groves, g.x, g.z, g.radius), 4.0f)) ++i;
  }
  rt::Rng rng(c.seed, kTrees);
  const float hx = c.sizeX * 0.5f, hz = c.sizeZ * 0.5f;
  for (int i = 0, tries = 0; i < c.trees.count && tries < c.trees.count * 40; ++tries) {
    rt::Vec2 p{rng.Range(-hx, hx), rng.Range(-hz, hz)};
    if (TryTree(s, w, solid, rng, p, c.trees.minSpacing)) ++i;
  }
}

// Bushes keep 1.5 m from rocks and trunks and 3 m from each other. Their footprints stay local, so
// they do not hinder the spawn points.
void PlaceBushes(const Site& s, WorldData& w, const Footprints& solid) {
  const auto& c = s.c;
  rt::Rng rng(c.seed, kBushes);
  Footprints bushes;
  const float hx = c.sizeX * 0.5f, hz = c.sizeZ * 0.5f;
  for (int i = 0, tries = 0; i < c.bushes.count && tries < c.bushes.count * 40; ++tries) {
    rt::Vec2 p{rng.Range(-hx, hx), rng.Range(-hz, hz)};
    const float r = In(rng, c.bushes.radius);
    const float yaw = rng.Range(0.0f, 360.0f);
    if (!s.InPlay(p.x, p.y, 2) || !s.Clear(p.x, p.y, r) || !s.Dry(p.x, p.y, 2)) continue;
    if (!solid.Free(p.x, p.y, r, 1.5f) || !bushes.Free(p.x, p.y, r, 3.0f)) continue;
    w.bushes.push_back({s.Ground(p.x, p.y), r, yaw});
    bushes.Add(p.x, p.y, r);
    ++i;
  }
}

void PlaceGrass(const Site& s, WorldData& w) {
  const auto& g = s.c.grass;
  rt::Rng rng(s.c.seed, kGrass);
  const float hx = s.c.sizeX * 0.5f, hz = s.c.sizeZ * 0.5f;
  for (int i = 0, tries = 0; i < g.patches && tries < g.patches * 20; ++tries) {
    rt::Vec2 p{rng.Range(-hx, hx), rng.Range(-hz, hz)};
    WorldGrassPatch patch;
    patch.radius = In(rng, g.radius);
    patch.density = In(rng, g.density);
    patch.height = In(rng, g.height);
    patch.seed = rng.NextU32();
    // Clearings and solid footprints are not consulted, so grass may also grow in clearings and
    // round trunks.
    if (!s.InPlay(p.x, p.y, 0) || !s.Dry(p.x, p.y, 1)) continue;
    patch.center = s.Ground(p.x, p.y);
    w.grass.push_back(patch);
    ++i;
  }
}

// One point per cell of a grid over the playable ground, so they spread evenly.
void PlaceSpawnPoints(const Site& s, WorldData& w, const Footprints& solid) {
  const auto& sp = s.c.spawnPoints;
  rt::Rng rng(s.c.seed, kSpawns);
  // The smallest square grid with enough cells: 48 points need 7 by 7, which leaves one cell to
  // spare. A count of 49 leaves none.
  const int cells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(sp.count))));
  const float inner = s.c.rim.width * 0.6f + 10;
  const float lx = -s.c.sizeX * 0.5f + inner, lz = -s.c.sizeZ * 0.5f + inner;
  const float cw = (s.c.sizeX - 2 * inner) / cells, ch = (s.c.sizeZ - 2 * inner) / cells;
  for (int cz = 0; cz < cells; ++cz)
    for (int cx = 0; cx < cells; ++cx) {
      if (static_cast<int>(w.spawnPoints.size()) >= sp.count) return;
      // A cell where no try succeeds stays empty. Once the spare cells are used up the total falls
      // short, and GenerateWorld throws.
      for (int tries = 0; tries < 60; ++tries) {
        const float x = lx + (static_cast<float>(cx) + rng.Range(0.1f, 0.9f)) * cw;
        const float z = lz + (static_cast<float>(cz) + rng.Range(0.1f, 0.9f)) * ch;
        const float yaw = std::round(rng.Range(0.0f, 359.0f));
        if (!s.Dry(x, z, sp.waterMargin) || s.SlopeDegrees(x, z) > 20) continue;
        if (!solid.Free(x, z, 0, sp.clearance)) continue;
        char name[32];
        std::snprintf(name, sizeof name, "SpawnPoint_%02d", static_cast<int>(w.spawnPoints.size()));
        w.spawnPoints.push_back({name, s.Ground(x, z), yaw});
        break;
      }
    }
}

}  // namespace

// Order matters: rocks and trees fill solid, which bushes and spawn points then avoid. The Site
// copies the clearings, so those of the places can be added without touching the config, and they
// must be in before the first rock is tried.
void Scatter(const WorldConfig& c, WorldData& w) {
  Site s{c, w, c.clearings};
  for (const auto& p : c.places) s.clearings.push_back({p.x, p.z, c.placeClearing});
  Footprints solid;
  PlaceRocks(s, w, solid);
  PlaceTrees(s, w, solid);
  PlaceBushes(s, w, solid);
  PlaceGrass(s, w);
  PlaceSpawnPoints(s, w, solid);
  for (const auto& p : c.places) w.places.push_back({p.name, s.Ground(p.x, p.z), p.yaw});
}

}  // namespace game::worldgen

namespace game {

WorldData GenerateWorld(const WorldConfig& c) {
  WorldData w;
  worldgen::ShapeTerrain(c, w);
  worldgen::CarveWater(c, w);
  worldgen::Scatter(c, w);
  const std::string file = std::string("content/") + kWorldFile;
  // Index i matches the entry in the config, because Scatter adds the places in that order. Water
  // up to wadeDepth is allowed.
  for (size_t i = 0; i < w.places.size(); ++i) {
    const WorldPlace& p = w.places[i];
    if (w.UnderWater(p.position.x, p.position.z, c.wadeDepth))
      throw rt::ContentError(file + ": field \"places[" + std::to_string(i) + "]\": \"" + p.name +
                             "\" is under water");
  }
  if (static_cast<int>(w.spawnPoints.size()) < c.spawnPoints.count)
    throw rt::ContentError(file + ": field \"spawnPoints.count\": only " + std::to_string(w.spawnPoints.size()) +
                           " of " + std::to_string(c.spawnPoints.count) + " spawn points fit on dry, open ground");
  return w;
}

}  // namespace game
