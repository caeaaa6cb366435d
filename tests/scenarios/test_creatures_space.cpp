// Bodies and cameras in the acacia grove: the ground camera keeps a clear
// line to the lion through a fight beside a tree, the fighters do not sink
// into each other, and hunted prey slows down with its animation.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CreatureScenario.h"
#include "math/MathUtil.h"
#include "scenes/WorldConfig.h"
#include "scenes/WorldData.h"
#include "scenes/WorldGen.h"

namespace {

using rt::Vec3;

class CreatureSpace : public CreatureScenario {};

Vec3 V(const rt::Json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

// Where the segment enters a tree: its trunk, or the core of its crown.
bool ThroughTree(const game::WorldTree& t, Vec3 from, Vec3 to) {
  const bool baobab = t.kind == game::WorldTree::Kind::Baobab;
  const float crownY = t.position.y + (baobab ? t.height - 0.8f : t.height - 0.6f);
  for (int i = 0; i <= 60; ++i) {
    const Vec3 p = from + (to - from) * (static_cast<float>(i) / 60.0f);
    const float across = std::hypot(p.x - t.position.x, p.z - t.position.z);
    if (across < t.trunkRadius && p.y < t.position.y + t.trunkHeight) return true;
    if (across < t.canopyRadius * 0.85f && std::fabs(p.y - crownY) < 0.45f) return true;
  }
  return false;
}

// An arena in the grove: the lion with its back to a tree, a hyena ahead.
struct Grove {
  game::WorldData world;
  const game::WorldTree* tree = nullptr;
};

Grove FindGrove() {
  Grove g;
  g.world = game::GenerateWorld(game::LoadWorldConfig());
  // A low acacia near the grove with open ground in front of it: its crown
  // hangs at the height of the ground camera.
  float best = 1e9f;
  for (const game::WorldTree& t : g.world.trees) {
    if (t.kind != game::WorldTree::Kind::Acacia || t.height > 5.2f) continue;
    bool open = true;
    for (const game::WorldTree& o : g.world.trees)
      if (&o != &t && std::hypot(o.position.x - t.position.x, o.position.z - t.position.z - 8) < 5) open = false;
    const float d = std::hypot(t.position.x - 40, t.position.z + 20);
    if (open && d < best) {
      best = d;
      g.tree = &t;
    }
  }
  return g;
}

std::string GroveArena(int number, const game::WorldTree& t, const char* species, float ahead) {
  std::ostringstream s;
  s << "{\"level\": " << number << ", \"title\": \"Grove\", \"objectiveText\": \"Grove\", \"levelTime\": 900,"
    << "\"playerSpawn\": {\"x\": " << t.position.x << ", \"z\": " << t.position.z + 3.5f << ", \"yaw\": 0},"
    << "\"enemiesToSpawn\": [\"" << species << "\"], \"enemySpawnPoints\": [{\"x\": " << t.position.x
    << ", \"z\": " << t.position.z + 3.5f + ahead << "}],"
    << "\"objectives\": [{\"type\": \"KillObj\", \"story\": [\"Go.\"], \"specificEnemyToKill\": [], "
       "\"totalEnemiesToKill\": 1}]}";
  return s.str();
}

TEST_F(CreatureSpace, TheGroundCameraSeesTheLionThroughAFightUnderATree) {
  const Grove g = FindGrove();
  ASSERT_NE(g.tree, nullptr);
  // Backed against the tree, the camera's place 7.5 m behind the lion is
  // behind the trunk and in the crown.
  Level(6, GroveArena(6, *g.tree, "Tiger", 6));
  std::string script = std::string(kIntoPlay) + "at 7.2 every 2.5 press Attack for 9\n";
  for (int k = 0; k < 16; ++k) script += "at " + std::to_string(8 + k * 0.5) + " dump " + File("c" + std::to_string(k)) + "\n";
  Result r = Play(6, 16.5, script);
  ASSERT_EQ(r.status, 0) << r.out;
  int fighting = 0;
  for (int k = 0; k < 16; ++k) {
    const rt::Json d = Read(File("c" + std::to_string(k)));
    ASSERT_TRUE(d.is_object()) << k;
    ASSERT_EQ(d["camera"]["live"], "GroundCam") << k;
    const Vec3 cam = V(d["camera"]["position"]);
    const Vec3 lion = V(d["lion"]["position"]) + Vec3{0, 1.1f, 0};
    for (const game::WorldTree& t : g.world.trees)
      EXPECT_FALSE(ThroughTree(t, lion, cam)) << "at " << 8 + k * 0.5 << " s a tree hides the lion from " << cam.x
                                              << ", " << cam.y << ", " << cam.z;
    // Not pulled into the lion's mane either.
    EXPECT_GT((cam - lion).Length(), 1.5f) << k;
    for (const rt::Json& e : d["enemies"])
      if (!e["dead"].get<bool>() && (V(e["position"]) - V(d["lion"]["position"])).Length() < 4.5f) ++fighting;
  }
  EXPECT_GT(fighting, 4) << "the tiger came to fight";
}

TEST_F(CreatureSpace, FightersStandABodyApart) {
  // A tiger and two hyenas close in on the lion, and the player pushes the
  // lion on into them, clawing.
  Level(7, Arena(7, {"Tiger", "Hyena", "Hyena"}, {{0, 7}, {3, 6}, {-3, 6}}, "", 3));
  std::string script = std::string(kIntoPlay) + "at 7.2 axis Vertical 0.6\nat 7.2 every 1.5 press Attack for 9\n";
  for (int k = 0; k < 16; ++k) script += "at " + std::to_string(7.5 + k * 0.5) + " dump " + File("b" + std::to_string(k)) + "\n";
  Result r = Play(7, 16, script);
  ASSERT_EQ(r.status, 0) << r.out;
  auto flat = [](Vec3 v) { return Vec3{v.x, 0, v.z}; };
  int close = 0;
  for (int k = 0; k < 16; ++k) {
    const rt::Json d = Read(File("b" + std::to_string(k)));
    ASSERT_TRUE(d.is_object());
    const Vec3 lion = flat(V(d["lion"]["position"]));
    const float yaw = d["lion"]["rotation"][1].get<float>() * rt::kDeg2Rad;
    const Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
    for (const rt::Json& e : d["enemies"]) {
      if (e["dead"].get<bool>()) continue;
      const Vec3 to = flat(V(e["position"])) - lion;
      const float dist = to.Length();
      if (dist > 4) continue;
      ++close;
      // The lion's head and mane reach 1.2 m ahead of it; an attacker facing
      // it reaches 0.6 (hyena) to 1 m (tiger) toward it: in front of the lion
      // they stand at least that far apart, beside it at least their widths.
      const bool inFront = rt::Dot(to, ahead) > 0.8f * dist;
      const float need = inFront ? (e["species"] == "Tiger" ? 2.1f : 1.75f) : 0.7f;
      EXPECT_GT(dist, need) << e["species"] << " inside the lion at " << 7.5 + k * 0.5 << " s";
    }
  }
  EXPECT_GT(close, 10) << "the fight came to the lion";
}

// Every object named `name` in the dump's scene tree: its ground position and heading.
void Bodies(const rt::Json& node, const std::string& name, std::vector<std::pair<Vec3, float>>& out) {
  if (node.is_array()) {
    for (const rt::Json& c : node) Bodies(c, name, out);
    return;
  }
  if (!node.is_object()) return;
  if (node.value("name", "") == name && node.value("active", false))
    for (const rt::Json& c : node["components"])
      if (c.value("type", "") == "Transform") out.push_back({V(c["position"]), c["rotation"][1].get<float>()});
  if (node.contains("children")) Bodies(node["children"], name, out);
}

TEST_F(CreatureSpace, HerdMatesGrazeSideBySideNotInsideEachOther) {
  // Five zebras spawned on one spot, far from the lion, wander and graze.
  Level(8, Arena(8, {"Zebra", "Zebra", "Zebra", "Zebra", "Zebra"}, {{60, 60}, {60, 60}, {60, 60}, {60, 60}, {60, 60}}, "", 5));
  std::string script = std::string(kIntoPlay);
  for (int k = 0; k < 8; ++k) script += "at " + std::to_string(8 + k) + " dump " + File("z" + std::to_string(k)) + "\n";
  Result r = Play(8, 16, script);
  ASSERT_EQ(r.status, 0) << r.out;
  // A zebra's body as five discs along its length (2.2 m long, 0.6 m wide).
  auto discs = [](Vec3 at, float yawDeg) {
    const float yaw = yawDeg * rt::kDeg2Rad;
    const Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
    std::vector<Vec3> d;
    for (int i = -2; i <= 2; ++i) d.push_back(Vec3{at.x, 0, at.z} + ahead * (0.3f * static_cast<float>(i)));
    return d;
  };
  int pairs = 0;
  for (int k = 0; k < 8; ++k) {
    const rt::Json d = Read(File("z" + std::to_string(k)));
    ASSERT_TRUE(d.is_object());
    std::vector<std::pair<Vec3, float>> zebras;
    Bodies(d["objects"], "Animal_Zebra", zebras);
    ASSERT_EQ(zebras.size(), 5u);
    for (size_t i = 0; i < zebras.size(); ++i)
      for (size_t j = i + 1; j < zebras.size(); ++j) {
        ++pairs;
        float nearest = 1e9f;
        for (const Vec3& a : discs(zebras[i].first, zebras[i].second))
          for (const Vec3& b : discs(zebras[j].first, zebras[j].second)) nearest = std::min(nearest, (a - b).Length());
        EXPECT_GT(nearest, 0.5f) << "zebras " << i << " and " << j << " overlap at " << 8 + k << " s";
      }
  }
  EXPECT_EQ(pairs, 80);
}

TEST_F(CreatureSpace, HuntedPreySlowsWithItsAnimationAndFallsNearTheLion) {
  // A zebra 30 m ahead; the lion hunts it. Once the lion is within 11 m the
  // zebra's animation plays at a tenth, and so does its flight.
  Level(5, Arena(5, {"Zebra"}, {{0, 30}}, "", 1));
  std::string script = std::string(kIntoPlay) + "at 7 press Hunt\nat 9.7 tap-mark 0\n";
  // The zebra starts its wander when the player has control, so the strike
  // may come as late as 15 s: sample until 16.7 s.
  const int samples = 70;
  for (int k = 0; k < samples; ++k)
    script += "at " + std::to_string(9.8 + k * 0.1) + " dump " + File("h" + std::to_string(k)) + "\n";
  Result r = Play(5, 17.5, script);
  ASSERT_EQ(r.status, 0) << r.out;
  struct Sample {
    float t, dist;
    Vec3 prey;
    bool dead, fleeing;
  };
  std::vector<Sample> s;
  for (int k = 0; k < samples; ++k) {
    const rt::Json d = Read(File("h" + std::to_string(k)));
    ASSERT_TRUE(d.is_object());
    const rt::Json& e = d["enemies"][0];
    const Vec3 prey = V(e["position"]), lion = V(d["lion"]["position"]);
    s.push_back({d["time"].get<float>(), std::hypot(prey.x - lion.x, prey.z - lion.z), prey, e["dead"].get<bool>(),
                 e["state"] == "Scare"});
  }
  auto speed = [&](size_t i) {
    return std::hypot(s[i + 1].prey.x - s[i].prey.x, s[i + 1].prey.z - s[i].prey.z) / (s[i + 1].t - s[i].t);
  };
  // Fleeing: the fastest stride before the lion is near, and the pace from
  // half a second after the slow began (at 8.5 or 11 m, by how far the zebra
  // was; the body takes that long to brake).
  float full = 0, slowed = 0, slowFrom = 1e9f;
  int nSlowed = 0;
  size_t killed = s.size();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].dist < 8.5f && !s[i].dead) {
      slowFrom = s[i].t + 0.45f;
      break;
    }
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i].dead || s[i + 1].dead) {
      killed = std::min(killed, i + 1);
      continue;
    }
    if (!s[i].fleeing) continue;
    if (s[i].dist > 11.5f) full = std::max(full, speed(i));
    if (s[i].t >= slowFrom - 1e-3f) {
      slowed += speed(i);
      ++nSlowed;
    }
  }
  ASSERT_GE(nSlowed, 1) << "the lion never closed in on the fleeing zebra";
  slowed /= static_cast<float>(nSlowed);
  EXPECT_GT(full, 3.0f) << "the zebra ran from the lion";
  // Its run is 10 m/s; at a tenth of its animation it covers a metre a second.
  EXPECT_LT(slowed, 1.6f) << "the zebra fled at full speed through the strike";
  ASSERT_LT(killed, s.size()) << "the hunt killed the zebra";
  EXPECT_LT(s[killed - 1].dist, 4.0f) << "the zebra fell far from the lion";
}

}  // namespace
