/*
 * Turns the world's content file into scene objects and answers questions about the finished
 * world. WorldDataFor parses the configuration and generates the data, or reuses the last result;
 * BuildWorld passes that data to the builders for ground, water, plants and markers, and then
 * makes the navigation mesh from the same data. The builders record what others look up in the
 * World component, which the static queries reach through World::Instance. Without a world or its
 * data, those queries return null, zero, false or an empty list.
 */
#include "scenes/World.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

#include "content/Content.h"
#include "content/ContentError.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "math/MathUtil.h"
#include "nav/NavMesh.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
#include "physics/TerrainCollider.h"
#include "scenes/WorldGen.h"

namespace game {

World* World::Instance = nullptr;

namespace {

constexpr float kTriggerAboveWater = 1.5f;  // a wading body's middle is still "in the water"
constexpr int kPoolSides = 16;
constexpr int kRiverPointsPerVolume = 6;   // about 24 m of river per trigger box
// SpawnPoints returns a reference, so it needs a list that outlives the call when there is no
// world.
const std::vector<rt::Transform*> kNoPoints;

// Rounds to two decimals in double precision, so the dump shows 1.23 for 1.2345 instead of a
// float's long tail of digits.
rt::Json V3(rt::Vec3 v) {
  auto r = [](float f) { return std::round(static_cast<double>(f) * 100.0) / 100.0; };
  return rt::Json::array({r(v.x), r(v.y), r(v.z)});
}

rt::SceneObject* Child(const std::string& name, rt::SceneObject* parent, const std::string& tag = "Untagged") {
  auto* o = rt::SceneObject::Create(name, parent);
  o->tag = tag;
  return o;
}

// A water hole becomes one convex trigger around its centre, and a river becomes a chain of boxes
// along its path. The river's group object keeps the default tag; only the volumes are tagged
// "Water" and listed in waterVolumes.
void BuildWater(const WorldData& w, rt::SceneObject* root, World& world) {
  auto* group = Child("Water", root);
  for (const WorldWater& water : w.water) {
    if (water.kind == WorldWater::Kind::Hole) {
      auto* o = Child(water.name, group, "Water");
      o->transform().SetPosition(water.center);
      std::vector<rt::Vec3> verts;
      // Vertices are relative to the hole's centre. A radius of 10 and a depth of 2 give a
      // 16-sided prism of radius 10.5, from 3 below the centre to 1.5 above it.
      const float r = water.radius + 0.5f, bottom = -water.depth - 1.0f;
      for (int k = 0; k < kPoolSides; ++k) {
        float a = static_cast<float>(k) * (2 * rt::kPi / kPoolSides);
        verts.push_back({r * std::cos(a), bottom, r * std::sin(a)});
        verts.push_back({r * std::cos(a), kTriggerAboveWater, r * std::sin(a)});
      }
      std::vector<uint32_t> idx;
      for (uint32_t k = 0; k + 2 < verts.size(); ++k) idx.insert(idx.end(), {0, k + 1, k + 2});
      auto* mc = o->AddComponent<rt::MeshCollider>();
      mc->convex = true;
      mc->isTrigger = true;
      mc->isStatic = true;
      mc->SetMesh(std::move(verts), std::move(idx));
      world.waterVolumes.push_back(o);
      continue;
    }
    auto* river = Child(water.name, group);
    const int n = static_cast<int>(water.path.size());
    // Neighbouring boxes share a path point, so the chain has no gap. With 14 points the boxes
    // span 0 to 6, 6 to 12 and 12 to 13; with 13 points the third is not made. A path of fewer
    // than two points gives no box.
    for (int i = 0, part = 0; i + 1 < n; i += kRiverPointsPerVolume, ++part) {
      const int j = std::min(i + kRiverPointsPerVolume, n - 1);
      const rt::Vec3 a = water.path[static_cast<size_t>(i)], b = water.path[static_cast<size_t>(j)];
      float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      char name[64];
      std::snprintf(name, sizeof name, "%s_%02d", water.name.c_str(), part);
      auto* o = Child(name, river, "Water");
      // The box stays level while the river may slope, so it runs from below the lower end's bed
      // to above the higher end. Ends at 2 and 1 with a depth of 1 give a top of 3.5, a bottom of
      // -1 and a centre at 1.25.
      const float top = hi + kTriggerAboveWater, bottom = lo - water.depth - 1.0f;
      o->transform().SetPosition({(a.x + b.x) * 0.5f, (top + bottom) * 0.5f, (a.z + b.z) * 0.5f});
      o->transform().SetRotation(rt::Quat::LookRotation({b.x - a.x, 0, b.z - a.z}));
      auto* box = o->AddComponent<rt::BoxCollider>();
      box->isTrigger = true;
      box->isStatic = true;
      // The extra 1 in length puts each end half a unit past its path point, so boxes overlap
      // where the river bends.
      box->size = {water.width + 1.0f, top - bottom, std::hypot(b.x - a.x, b.z - a.z) + 1.0f};
      world.waterVolumes.push_back(o);
    }
  }
}

void BuildGround(const WorldData& w, const WorldConfig& c, rt::SceneObject* root, World& world) {
  auto* t = Child("Terrain", root, "Ground");
  t->transform().SetPosition({w.minX, 0, w.minZ});
  world.terrain = t->AddComponent<rt::TerrainCollider>();
  world.terrain->isStatic = true;
  world.terrain->SetHeights(w.resolution, w.sizeX, w.sizeZ, w.heights);

  // Invisible walls beyond the rim keep bodies on the map.
  auto* walls = Child("Boundary", root);
  // Each wall is 2 thick and centred 1 outside the edge, so its inner face lies on the edge: with
  // sizeX 400 the west wall fills -202 to -200. The extra 4 in length closes the corners. The
  // walls are laid around the origin, so they meet the terrain's edges when minX is -sizeX / 2 and
  // minZ is -sizeZ / 2.
  const float hx = w.sizeX * 0.5f, hz = w.sizeZ * 0.5f, y = c.baseHeight + c.rim.height, h = 120;
  const struct {
    const char* name;
    rt::Vec3 at, size;
  } sides[] = {{"Boundary_West", {-hx - 1, y, 0}, {2, h, w.sizeZ + 4}},
               {"Boundary_East", {hx + 1, y, 0}, {2, h, w.sizeZ + 4}},
               {"Boundary_South", {0, y, -hz - 1}, {w.sizeX + 4, h, 2}},
               {"Boundary_North", {0, y, hz + 1}, {w.sizeX + 4, h, 2}}};
  for (const auto& s : sides) {
    auto* o = Child(s.name, walls);
    o->transform().SetPosition(s.at);
    auto* b = o->AddComponent<rt::BoxCollider>();
    b->size = s.size;
    b->isStatic = true;
  }

  auto* rocks = Child("Rocks", root);
  std::vector<int> counts;
  for (size_t i = 0; i < w.rocks.size(); ++i) {
    const WorldRock& r = w.rocks[i];
    int n = 0;
    // Counts the earlier rocks of the same group, so numbering restarts per group: groups A, A, B,
    // A are named A_00, A_01, B_00, A_02.
    for (size_t k = 0; k < i; ++k) n += w.rocks[k].group == r.group;
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d", r.group.c_str(), n);
    auto* o = Child(name, rocks, "Ground");
    o->transform().SetPositionAndRotation(r.position, r.rotation);
    auto* b = o->AddComponent<rt::BoxCollider>();
    b->size = r.size;
    b->isStatic = true;
  }
}

void BuildPlants(const WorldData& w, const WorldConfig& c, rt::SceneObject* root, World& world) {
  auto* trees = Child("Trees", root);
  int acacias = 0;
  for (const WorldTree& t : w.trees) {
    char name[32];
    // Only acacias use up numbers; a baobab leaves the count alone and has no number in its name.
    if (t.kind == WorldTree::Kind::Baobab) std::snprintf(name, sizeof name, "Baobab");
    else std::snprintf(name, sizeof name, "Acacia_%03d", acacias++);
    auto* o = Child(name, trees);
    o->transform().SetPositionAndRotation(t.position, rt::Quat::Euler(0, t.yaw, 0));
    auto* trunk = o->AddComponent<rt::CapsuleCollider>();
    trunk->radius = t.trunkRadius;
    // A capsule cannot be shorter than its two round ends: with a radius of 1.5, a trunk height of
    // 2 becomes 3. Half the final height as the centre keeps its foot at the tree's base.
    trunk->height = std::max(t.trunkHeight, 2 * t.trunkRadius);
    trunk->center = {0, trunk->height * 0.5f, 0};
    trunk->isStatic = true;
    // The crown and the branches under it: nothing walks into them, but a
    // camera must not look through them.
    const bool baobab = t.kind == WorldTree::Kind::Baobab;
    const float crownY = baobab ? t.height - 0.8f : t.height - 0.6f;
    auto* crown = Child("Crown", o);
    crown->layer = kFoliageLayer;
    auto* leaves = crown->AddComponent<rt::BoxCollider>();
    leaves->isTrigger = true;
    leaves->isStatic = true;
    leaves->center = {0, crownY + (baobab ? 0.0f : 0.1f), 0};
    leaves->size = {t.canopyRadius * 2.1f, baobab ? 2.6f : 1.6f, t.canopyRadius * 2.1f};
    // For an acacia, crownY - 0.7 is the underside of the crown's box, so branches are added only
    // when a gap is left above the trunk. With height 6, trunk 3 and canopy radius 3, crownY is
    // 5.4 and 4.7 exceeds 3; the capsule gets radius 0.96 and height 3.36, reaching from 2.52 to
    // 5.88, into both trunk and crown.
    if (crownY - 0.7f > trunk->height) {
      auto* branches = crown->AddComponent<rt::CapsuleCollider>();
      branches->isTrigger = true;
      branches->isStatic = true;
      branches->radius = t.canopyRadius * 0.32f;
      branches->height = crownY - trunk->height + branches->radius;
      branches->center = {0, (trunk->height + crownY) * 0.5f, 0};
    }
    world.trees.push_back(o);
  }
  auto* bushes = Child("Bushes", root);
  for (size_t i = 0; i < w.bushes.size(); ++i) {
    const WorldBush& b = w.bushes[i];
    char name[32];
    std::snprintf(name, sizeof name, "Bush_%03d", static_cast<int>(i));
    auto* o = Child(name, bushes, "BushActivator");
    o->transform().SetPositionAndRotation(b.position, rt::Quat::Euler(0, b.yaw, 0));
    auto* s = o->AddComponent<rt::SphereCollider>();
    s->isTrigger = true;
    s->isStatic = true;
    // The configured radius is a minimum: with 1 configured, a bush of radius 1.5 keeps 1.5.
    s->radius = std::max(c.bushes.triggerRadius, b.radius);
    s->center = {0, b.radius * 0.6f, 0};
    world.bushes.push_back(o);
  }
}

// Places are stored with their names for World::Place, while spawn points are stored as bare
// transforms. The pointers belong to the scene objects under the root and are valid only as long
// as those are.
void BuildMarkers(const WorldData& w, rt::SceneObject* root, World& world) {
  auto* places = Child("Places", root);
  for (const WorldPlace& p : w.places) {
    auto* o = Child(p.name, places);
    o->transform().SetPositionAndRotation(p.position, rt::Quat::Euler(0, p.yaw, 0));
    world.places.push_back({p.name, &o->transform()});
  }
  auto* spawns = Child("SpawnPoints", root);
  for (const WorldPlace& p : w.spawnPoints) {
    auto* o = Child(p.name, spawns, "AnimalSpawn");
    o->transform().SetPositionAndRotation(p.position, rt::Quat::Euler(0, p.yaw, 0));
    world.spawnPoints.push_back(&o->transform());
  }
}

// Works from the generated data and not from the colliders in the scene. A failed build is logged
// and leaves the world standing without navigation.
void BakeNavigation(const WorldData& w, const WorldConfig& c) {
  const rt::NavMeshGeometry geometry = WorldNavGeometry(w, c);
  if (!rt::NavMesh::Build(geometry, c.nav)) {
    rt::Log::Error("world: no navigation mesh");
    return;
  }
  const auto& r = rt::NavMesh::lastBuild();
  // A mesh that was still in memory cost no load or bake worth reporting, so nothing is logged.
  if (r.source == rt::NavMesh::Source::Memory) return;
  char line[160];
  std::snprintf(line, sizeof line, "world: navigation mesh %s in %.2f s (%d tiles, %d polygons)",
                r.source == rt::NavMesh::Source::Cache ? "loaded from cache" : "baked", r.seconds, r.tiles,
                r.polygons);
  rt::Log::Info(line);
}

}  // namespace

// ---- the component -----------------------------------------------------------

void World::OnCreate() { Instance = this; }

void World::OnDestroy() {
  // When a new world has already taken over Instance, destroying the old one must not clear it.
  if (Instance == this) Instance = nullptr;
}

// Searches in the order the places were built, so of two places with the same name the first is
// returned.
rt::Transform* World::Place(std::string_view name) {
  if (!Instance) return nullptr;
  for (auto& [n, t] : Instance->places)
    if (n == name) return t;
  return nullptr;
}

const std::vector<rt::Transform*>& World::SpawnPoints() { return Instance ? Instance->spawnPoints : kNoPoints; }

float World::GroundHeight(float x, float z) {
  return Instance && Instance->data ? Instance->data->GroundHeight(x, z) : 0.0f;
}

bool World::IsUnderWater(float x, float z, float depth) {
  return Instance && Instance->data && Instance->data->UnderWater(x, z, depth);
}

const WorldData* World::Data() { return Instance ? Instance->data.get() : nullptr; }

// Leaves out unchanged when there is no data. Most values come from the generated data; the volume
// names come from the scene objects and the mesh figures from the last navigation build.
void World::Describe(rt::Json& out) const {
  if (!data) return;
  const WorldData& w = *data;
  float lo = 1e9f, hi = -1e9f;
  for (float h : w.heights) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  out["size"] = {w.sizeX, w.sizeZ};
  out["terrain"] = {{"object", "Terrain"}, {"tag", "Ground"}, {"resolution", w.resolution},
                    {"cellSize", w.cellX()}, {"heightRange", {lo, hi}}};
  rt::Json water = rt::Json::array();
  for (const WorldWater& wt : w.water) {
    rt::Json e{{"name", wt.name}, {"kind", wt.kind == WorldWater::Kind::Hole ? "Hole" : "River"},
               {"center", V3(wt.center)}, {"level", wt.level}, {"depth", wt.depth}};
    // A river's length is estimated from its number of path points at about 4 m each, so 50 points
    // are reported as 200.
    if (wt.kind == WorldWater::Kind::Hole) e["radius"] = wt.radius;
    else e["width"] = wt.width, e["length"] = wt.path.size() * 4, e["fords"] = wt.fords.size();
    water.push_back(std::move(e));
  }
  out["water"] = std::move(water);
  rt::Json volumes = rt::Json::array();
  for (rt::SceneObject* o : waterVolumes) volumes.push_back(o->name);
  out["waterVolumes"] = std::move(volumes);
  rt::Json spawns = rt::Json::array();
  for (const WorldPlace& p : w.spawnPoints) spawns.push_back({{"name", p.name}, {"position", V3(p.position)}});
  out["spawnPoints"] = std::move(spawns);
  rt::Json named = rt::Json::object();
  for (const WorldPlace& p : w.places) named[p.name] = V3(p.position);
  out["places"] = std::move(named);
  out["trees"] = w.trees.size();
  out["bushes"] = w.bushes.size();
  out["rocks"] = w.rocks.size();
  out["grassPatches"] = w.grass.size();
  const auto& nav = rt::NavMesh::lastBuild();
  out["navMesh"] = {{"ready", rt::NavMesh::IsReady()}, {"tiles", nav.tiles}, {"polygons", nav.polygons}};
}

// ---- building ----------------------------------------------------------------

std::shared_ptr<const WorldData> WorldDataFor(const rt::ContentReader& content, WorldConfig& config) {
  static std::shared_ptr<const WorldData> cached;
  static uint64_t cachedKey = 0;
  // Parsed on every call, even when the data is reused, because the caller needs the configuration
  // and a bad file must still raise its error.
  config = ParseWorldConfig(content);
  // The key covers the whole content, so any changed value generates a new world. The cache is
  // replaced only after generation succeeds, and worlds already built keep their own data through
  // the shared pointer.
  const uint64_t key = std::hash<std::string>{}(content.Json().dump());
  if (!cached || key != cachedKey) {
    cached = std::make_shared<const WorldData>(GenerateWorld(config));
    cachedKey = key;
  }
  return cached;
}

// A ContentError is logged, not passed on, and the root is returned with whatever was built by
// then. If the data itself could not be made, World::data stays null and the queries give their
// defaults.
rt::SceneObject* BuildWorld(rt::Scene& scene) {
  (void)scene;  // objects go to the scene being built
  auto* root = rt::SceneObject::Create("World");
  auto* world = root->AddComponent<World>();
  World::Instance = world;  // the level builders ask for places before the scene wakes
  try {
    WorldConfig config;
    world->data = WorldDataFor(rt::Content::Read(kWorldFile), config);
    const WorldData& w = *world->data;
    BuildGround(w, config, root, *world);
    BuildWater(w, root, *world);
    BuildPlants(w, config, root, *world);
    BuildMarkers(w, root, *world);
    BakeNavigation(w, config);
  } catch (const rt::ContentError& e) {
    rt::Log::Error(e.what());
  }
  return root;
}

void RegisterWorld() {
  // Validation generates the full world, which also fills the cache, so a BuildWorld that follows
  // with the same content does not generate it again.
  rt::Content::RegisterValidator(kWorldFile, [](rt::ContentReader& r) {
    WorldConfig config;
    (void)WorldDataFor(r, config);  // also checks places on dry land and enough spawn points
  });
}

}  // namespace game
