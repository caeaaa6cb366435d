/*
 * Checks the generated world at two levels. The WorldContent tests work on plain WorldData: they
 * compare two generations, measure the landscape and feed in damaged copies of the content file.
 * The WorldScene tests call Build() and then probe the finished scene with rays, overlap queries
 * and navigation paths, so colliders, tags and mesh must agree with the data the scene came from.
 * The last test rebuilds the scene under changing cache conditions, and there the order of
 * clearing and building decides the result.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "nav/NavMesh.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/TerrainCollider.h"
#include "random/Rng.h"
#include "scenes/WorldGen.h"

namespace {

using rt::Vec3;

// Returns null when the ray meets nothing, so callers assert on the result before they read the
// hit.
const rt::Collider* FirstHitDown(Vec3 from, float length, rt::RaycastHit& hit) {
  return rt::Physics::Raycast(from, Vec3::Down(), length, hit) ? hit.collider : nullptr;
}

class WorldContent : public WorldTest {};

TEST_F(WorldContent, GeneratesTheSameSavannaEveryTime) {
  game::WorldConfig c;
  auto a = game::WorldDataFor(rt::Content::Read(game::kWorldFile), c);
  // This world is generated from the config as the call above leaves it. The heights and positions
  // must then match exactly, not nearly, so a step that depended on anything but the config would
  // show here.
  const game::WorldData b = game::GenerateWorld(c);
  EXPECT_GE(a->sizeX, 800);
  EXPECT_GE(a->sizeZ, 800);
  EXPECT_EQ(a->heights, b.heights);
  // A fatal check, because the loop below indexes both lists by the size of one; unequal lists
  // would be read past the end.
  ASSERT_EQ(a->trees.size(), b.trees.size());
  for (size_t i = 0; i < b.trees.size(); ++i) EXPECT_EQ(a->trees[i].position, b.trees[i].position);
  ASSERT_EQ(a->spawnPoints.size(), b.spawnPoints.size());
  for (size_t i = 0; i < b.spawnPoints.size(); ++i) EXPECT_EQ(a->spawnPoints[i].position, b.spawnPoints[i].position);
  EXPECT_EQ(a->bushes.size(), b.bushes.size());
  EXPECT_EQ(a->grass.size(), b.grass.size());
}

TEST_F(WorldContent, HasTheLandscapeLevelsNeed) {
  game::WorldConfig c;
  auto w = game::WorldDataFor(rt::Content::Read(game::kWorldFile), c);
  int holes = 0, rivers = 0;
  // The conditional picks one of the two counters and the increment applies to that one. Whatever
  // is not a Hole counts as a river.
  for (const auto& water : w->water) (water.kind == game::WorldWater::Kind::Hole ? holes : rivers)++;
  EXPECT_GE(holes, 3);
  EXPECT_GE(rivers, 1);
  EXPECT_GE(w->rocks.size(), 20u);
  EXPECT_GE(w->trees.size(), 100u);
  EXPECT_GE(w->bushes.size(), 100u);
  EXPECT_GE(w->grass.size(), 100u);
  auto hi = *std::max_element(w->heights.begin(), w->heights.end());
  EXPECT_GT(hi - c.baseHeight, 10) << "hills";
  for (const char* name : {"den", "waterhole", "lookout_rock", "kopje", "baobab", "river_crossing", "acacia_grove"})
    EXPECT_NE(w->FindPlace(name), nullptr) << name;

  // Spawn points: enough, on dry ground, spread over the whole map.
  ASSERT_GE(w->spawnPoints.size(), 40u);
  // Index is 1 for x above zero plus 2 for z above zero, so a point at (-5, 30) lands in quadrant
  // 2. Points on an axis count to the lower side.
  int quadrant[4] = {};
  // Starts far above any distance on the map, so the first pair replaces it. The inner loop looks
  // only at earlier points, which visits each pair once.
  float closest = 1e9f;
  for (size_t i = 0; i < w->spawnPoints.size(); ++i) {
    const Vec3 p = w->spawnPoints[i].position;
    EXPECT_FALSE(w->UnderWater(p.x, p.z, -0.3f)) << w->spawnPoints[i].name;
    quadrant[(p.x > 0 ? 1 : 0) + (p.z > 0 ? 2 : 0)]++;
    for (size_t j = 0; j < i; ++j)
      closest = std::min(closest, std::hypot(p.x - w->spawnPoints[j].position.x, p.z - w->spawnPoints[j].position.z));
  }
  // Four times 8 is 32, so with the minimum of 40 points at most 8 are free to be spread unevenly.
  for (int q : quadrant) EXPECT_GE(q, 8);
  EXPECT_GT(closest, 20.0f);
}

// One edit to a valid world file. The value is parsed as JSON, so a string needs its own quotes
// inside the C++ literal.
struct BadContent {
  const char* what;
  const char* pointer;  // JSON pointer to change
  const char* value;    // JSON text
  const char* message;  // part of the error
};

TEST_F(WorldContent, BadContentIsReportedWithFileFieldAndReason) {
  // The pointers lean on the layout of the real file: "den" is a duplicate only while a place
  // other than index 1 has that name. Messages write the path differently from the pointer,
  // "/size/0" becoming size[0].
  const BadContent cases[] = {
      {"unknown field", "/weather", "1", "weather"},
      {"coarse grid", "/resolution", "65", "field \"resolution\": too coarse"},
      {"small map", "/size/0", "300", "field \"size[0]\""},
      {"place off the map", "/places/0/x", "900", "outside the map"},
      {"place twice", "/places/1/name", "\"den\"", "\"den\" is used twice"},
      {"place in a pool", "/places/1", R"({"name": "swim", "x": 46, "z": 86})", "\"swim\" is under water"},
      {"no water holes", "/waterHoles", "[]", "field \"waterHoles\""},
      {"deep ford", "/rivers/0/fords/0/depth", "2.6", "shallower than its river"},
      {"hill radius", "/hills/0/radius", "\"wide\"", "field \"hills[0].radius\""},
  };
  const nlohmann::json good = rt::Content::Load(game::kWorldFile);
  for (const BadContent& bad : cases) {
    SCOPED_TRACE(bad.what);
    // Each case edits a fresh copy, so damage does not add up. Indexing with a pointer creates a
    // missing key, which is how "/weather" gets in as an unknown field.
    nlohmann::json j = good;
    j[nlohmann::json::json_pointer(bad.pointer)] = nlohmann::json::parse(bad.value);
    rt::ContentReader r(j, "content/world.json");
    try {
      // Parsing and generating share the try block, so an error counts whichever of the two throws
      // it. Getting past this line is recorded as a failure and the loop goes on with the next
      // case.
      game::WorldData w = game::GenerateWorld(game::ParseWorldConfig(r));
      ADD_FAILURE() << "accepted";
    } catch (const rt::ContentError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("content/world.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(bad.message), std::string::npos) << msg;
    }
  }
}

class WorldScene : public WorldTest {};

TEST_F(WorldScene, SpawnPointsAndPlacesStandOnGround) {
  game::World& world = Build();
  ASSERT_GE(world.spawnPoints.size(), 40u);
  std::set<std::string> names;
  for (rt::Transform* t : game::World::SpawnPoints()) {
    const auto& obj = t->gameObject();
    names.insert(obj.name);
    EXPECT_EQ(obj.tag, "AnimalSpawn");
    rt::RaycastHit hit;
    // As the game spawns: straight down from 10 m above, at most 50 m.
    const rt::Collider* c = FirstHitDown(t->position() + Vec3{0, 10, 0}, 50, hit);
    ASSERT_NE(c, nullptr) << obj.name;
    EXPECT_EQ(c->gameObject().tag, "Ground") << obj.name;
    EXPECT_NEAR(hit.point.y, t->position().y, 0.05f) << obj.name;
  }
  // A set drops repeats, so two spawn points sharing a name would leave it smaller than the list.
  EXPECT_EQ(names.size(), world.spawnPoints.size());
  EXPECT_TRUE(names.count("SpawnPoint_00"));
  EXPECT_NE(rt::FindByName("SpawnPoint_39"), nullptr);
  for (const auto& [name, t] : world.places) {
    EXPECT_EQ(game::World::Place(name), t);
    rt::RaycastHit hit;
    const rt::Collider* c = FirstHitDown(t->position() + Vec3{0, 10, 0}, 50, hit);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->gameObject().tag, "Ground") << name;
  }
  EXPECT_EQ(game::World::Place("nowhere"), nullptr);
}

TEST_F(WorldScene, GroundHeightIsWhereRaysMeetTheTerrain) {
  game::World& world = Build();
  ASSERT_NE(world.terrain, nullptr);
  EXPECT_EQ(world.terrain->gameObject().tag, "Ground");
  // A fixed seed gives the same 300 points on each run, so a failure can be repeated.
  rt::Rng rng(5);
  int terrainHits = 0;
  for (int i = 0; i < 300; ++i) {
    const float x = rng.Range(-395.0f, 395.0f), z = rng.Range(-395.0f, 395.0f);
    rt::RaycastHit hit;
    // The ray covers heights from 200 down to -200, so missing everything means a hole in the
    // ground.
    ASSERT_TRUE(rt::Physics::Raycast({x, 200, z}, Vec3::Down(), 400, hit));
    if (hit.collider != world.terrain) continue;  // a rock or a trunk
    ++terrainHits;
    EXPECT_NEAR(hit.point.y, game::World::GroundHeight(x, z), 2e-3f);
    EXPECT_NEAR(hit.point.y, world.terrain->SampleHeight(x, z), 2e-3f);
  }
  // Skipped points are not compared, so this bounds them: at least 281 of the 300 rays must have
  // reached the terrain itself.
  EXPECT_GT(terrainHits, 280);
}

TEST_F(WorldScene, WaterBushesAndTreesCarryTheirColliders) {
  game::World& world = Build();
  const game::WorldData& w = *world.data;
  // One body of water may be made up of several volumes, hence at least as many and not exactly as
  // many.
  EXPECT_GE(world.waterVolumes.size(), w.water.size());
  std::vector<rt::Collider*> found;
  for (rt::SceneObject* o : world.waterVolumes) {
    EXPECT_EQ(o->tag, "Water");
    auto* c = o->GetComponent<rt::Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger);
  }
  // A hole is probed at its centre, a river at the path point with index size / 3, which is index
  // 3 for a path of 9 points. The path must not be empty.
  for (const auto& water : w.water) {
    // Standing in the water: the volume is there; a ray down ignores it and finds the bed.
    const Vec3 at = water.kind == game::WorldWater::Kind::Hole ? water.center : water.path[water.path.size() / 3];
    rt::Physics::OverlapSphere(at + Vec3{0, 0.5f, 0}, 0.5f, found, true);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](rt::Collider* c) { return c->gameObject().tag == "Water"; }))
        << water.name;
    rt::RaycastHit hit;
    ASSERT_TRUE(rt::Physics::Raycast(at + Vec3{0, 10, 0}, Vec3::Down(), 50, hit));
    EXPECT_EQ(hit.collider->gameObject().tag, "Ground");
    EXPECT_LT(hit.point.y, at.y - 0.5f) << water.name << " is deep in the middle";
  }
  ASSERT_FALSE(world.bushes.empty());
  for (rt::SceneObject* b : world.bushes) {
    EXPECT_EQ(b->tag, "BushActivator");
    EXPECT_TRUE(b->GetComponent<rt::Collider>()->isTrigger);
  }
  ASSERT_FALSE(world.trees.empty());
  rt::SceneObject* tree = world.trees.front();
  const Vec3 foot = tree->transform().position();
  rt::RaycastHit hit;
  // Starts 6 m to one side of the foot and 1 m up, and runs 12 m, so it crosses the trunk and ends
  // 6 m beyond. The address comparison then asks for this very tree, not just some tree.
  ASSERT_TRUE(rt::Physics::Raycast(foot + Vec3{-6, 1, 0}, Vec3::Right(), 12, hit));
  EXPECT_EQ(&hit.collider->gameObject(), tree);
}

TEST_F(WorldScene, EveryPlaceAndSpawnPointCanBeWalkedToFromTheDen) {
  game::World& world = Build();
  ASSERT_TRUE(rt::NavMesh::IsReady());
  rt::Transform* den = game::World::Place("den");
  ASSERT_NE(den, nullptr);
  std::vector<Vec3> path;
  std::vector<std::pair<std::string, Vec3>> goals;
  for (const auto& [name, t] : world.places) goals.push_back({name, t->position()});
  for (rt::Transform* t : world.spawnPoints) goals.push_back({t->gameObject().name, t->position()});
  for (const auto& [name, goal] : goals) {
    ASSERT_TRUE(rt::NavMesh::CalculatePath(den->position(), goal, path)) << name;
    // A true result is not taken as proof of arrival: the last path point must also lie within 2 m
    // of the goal, measured flat. Reading it relies on a successful call leaving at least one
    // point.
    EXPECT_LT(std::hypot(path.back().x - goal.x, path.back().z - goal.z), 2.0f) << name << " is out of reach";
  }
}

TEST_F(WorldScene, SecondBuildOfTheSceneUsesTheCache) {
  // Both the files on disk and the mesh in memory have to go, or the first build would have
  // something to reuse and would not report Baked.
  std::filesystem::remove_all(CacheRoot());
  rt::NavMesh::Clear();
  Build();
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Baked);
  const uint64_t baked = rt::NavMesh::DataHash();
  rt::Engine::Reset();
  // Now only the mesh in memory is dropped. The files written by the first build stay, so the next
  // build must read them and end up with the same hash.
  rt::NavMesh::Clear();
  Build();
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Cache);
  EXPECT_EQ(rt::NavMesh::DataHash(), baked);
  // Within one run, loading the scene again keeps the mesh.
  Build();
  EXPECT_EQ(rt::NavMesh::lastBuild().source, rt::NavMesh::Source::Memory);
}

}  // namespace
