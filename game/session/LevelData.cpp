/*
 * Turns level JSON into LevelData and refuses bad input through the reader's Fail, which throws.
 * ParseLevel works through the fields in one pass, and its spots go through ParseLevelSpot and
 * then CheckGround. The place and ground checks rest on three file-level pointers that WithPlaces
 * sets only while a validator's parse runs; a plain load finds them null and skips those checks.
 * Career levels also get the kill order check once they have parsed.
 */
#include "session/LevelData.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <map>
#include <set>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "scenes/World.h"
#include "scenes/WorldConfig.h"
#include "scenes/WorldData.h"
#include "session/KillOrder.h"
#include "session/TutorialData.h"
#include "wildlife/EnemyDataScript.h"

namespace game {
namespace {

// With allowNone, None and LionFamily are accepted as names; without it they are refused just like
// a name that does not parse.
EnemyType Species(const rt::ContentReader& r, std::string_view field, bool allowNone) {
  const std::string name = r.String(field);
  EnemyType t;
  if (!EnemyTypeFromName(name, t) || (!allowNone && (t == EnemyType::None || t == EnemyType::LionFamily)))
    r.Fail(field, "unknown species \"" + name + "\"");
  return t;
}

std::vector<EnemyType> SpeciesList(const rt::ContentReader& r, std::string_view field) {
  std::vector<EnemyType> out;
  const auto names = r.StringArray(field);
  for (size_t i = 0; i < names.size(); ++i) {
    EnemyType t;
    // An animal list needs real species, so None and LionFamily are refused here. The index goes
    // into the field name, so the third bad entry of enemiesToSpawn is reported as
    // enemiesToSpawn[2].
    if (!EnemyTypeFromName(names[i], t) || t == EnemyType::None || t == EnemyType::LionFamily)
      r.Fail(std::string(field) + "[" + std::to_string(i) + "]", "unknown species \"" + names[i] + "\"");
    out.push_back(t);
  }
  return out;
}

// The world's place names and ground, when the check has them.
const std::set<std::string>* gPlaces = nullptr;
// Like gPlaces, these point at locals of WithPlaces, so they must not be kept or used after its
// check returns.
const WorldData* gWorld = nullptr;
const WorldConfig* gConfig = nullptr;

// Inside the rim and out of water a walker cannot wade: where an animal or
// the lion can stand and be reached.
void CheckGround(const rt::ContentReader& r, const LevelSpot& s) {
  if (!gWorld || !gConfig) return;
  float x = s.x, z = s.z;
  if (!s.place.empty()) {
    const WorldPlace* p = gWorld->FindPlace(s.place);
    if (!p) return;  // reported by the place check
    // With a place, x and z are offsets: a place at x 100 and an offset of -20 give 80.
    x += p->position.x;
    z += p->position.z;
  }
  // The ground is centred on the origin, so half the size less the rim is the limit either way. A
  // sizeX of 1000 with a rim of 50 gives 450; a spot at exactly 450 passes.
  const float hx = gConfig->sizeX * 0.5f - gConfig->rim.width, hz = gConfig->sizeZ * 0.5f - gConfig->rim.width;
  char at[64];
  std::snprintf(at, sizeof at, "(%g, %g)", static_cast<double>(x), static_cast<double>(z));
  if (std::fabs(x) > hx || std::fabs(z) > hz)
    r.Fail(std::string("the spot ") + at + " is outside the walkable ground of content/world.json");
  if (gWorld->UnderWater(x, z, gConfig->wadeDepth))
    r.Fail(std::string("the spot ") + at + " is under water in content/world.json");
}

LevelSpot Spot(const rt::ContentReader& r) {
  LevelSpot s = ParseLevelSpot(r, gPlaces);
  CheckGround(r, s);
  return s;
}

std::vector<std::string> Story(const rt::ContentReader& r) {
  auto lines = r.StringArray("story");
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].empty()) r.Fail("story[" + std::to_string(i) + "]", "an empty story line");
  return lines;
}

}  // namespace

std::string CareerLevelFile(int number) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "levels/career_%02d.json", number);
  return buf;
}

// Number 0 means free mode, which is recognised by its "mode" field; other numbers must match
// "level". The order of reading matters: enemiesToSpawn has to be filled before the spawn points
// and the objectives, because both are checked against it.
LevelData ParseLevel(const rt::ContentReader& root, int number) {
  root.OnlyFields({"level", "mode", "title", "objectiveText", "levelTime", "playerSpawn", "enemiesToSpawn",
                   "enemySpawnPoints", "villain", "villainAmount", "prey", "preyAmount", "targetForEnemies",
                   "family", "objectives", "wildlife"});
  LevelData d;
  d.file = root.File();
  if (number == 0) {
    if (root.String("mode") != "free") root.Fail("mode", "expected \"free\"");
  } else {
    // The range starts at 2 because career level 1 is the tutorial, which has a file and validator
    // of its own.
    const int n = root.Int("level", 2, kCareerLevels);
    if (n != number) root.Fail("level", "expected " + std::to_string(number) + ", got " + std::to_string(n));
  }
  d.number = number;
  d.title = root.Name("title");
  d.objectiveText = root.Name("objectiveText");
  // Below one second the level would be lost on its first counted frame.
  d.levelTime = root.Float("levelTime", 1, 100000);
  d.playerSpawn = Spot(root.Child("playerSpawn"));
  // The cap is tested on the raw JSON, so an oversized list is refused before its names are turned
  // into species. A missing field or one that is not an array is left to SpeciesList.
  if (root.Has("enemiesToSpawn") && root.Json()["enemiesToSpawn"].is_array() &&
      root.Json()["enemiesToSpawn"].size() > kMaxLevelAnimals)
    root.Fail("enemiesToSpawn", "more than " + std::to_string(kMaxLevelAnimals) + " animals");
  d.enemiesToSpawn = SpeciesList(root, "enemiesToSpawn");
  for (auto& s : root.OptArray("enemySpawnPoints")) d.enemySpawnPoints.push_back(Spot(s));
  // Points pair with the first animals, so a surplus point would belong to none. Free mode may
  // list fewer points than animals.
  if (d.enemySpawnPoints.size() > d.enemiesToSpawn.size())
    root.Fail("enemySpawnPoints", "more spawn points than animals in \"enemiesToSpawn\"");
  // A career level's animals stand where its story puts them; the world's
  // spread-out points are for free mode.
  if (number > 0 && d.enemySpawnPoints.size() < d.enemiesToSpawn.size())
    root.Fail("enemySpawnPoints", "one spawn point per animal of \"enemiesToSpawn\": " +
                                      std::to_string(d.enemiesToSpawn.size()) + " animals, " +
                                      std::to_string(d.enemySpawnPoints.size()) + " points");
  d.villain = root.Has("villain") ? Species(root, "villain", true) : EnemyType::None;
  d.prey = root.Has("prey") ? Species(root, "prey", true) : EnemyType::None;
  d.targetForEnemies = root.Has("targetForEnemies") ? Species(root, "targetForEnemies", true) : EnemyType::None;
  d.villainAmount = root.OptInt("villainAmount", 0, 0, 100);
  d.preyAmount = root.OptInt("preyAmount", 0, 0, 100);
  if (root.Has("wildlife")) {
    const auto w = root.Child("wildlife");
    w.OnlyFields({"health", "attack"});
    // Without a "wildlife" block both factors stay at 1. Health cannot go below a tenth, while
    // attack may be 0.
    d.wildHealth = w.OptFloat("health", 1, 0.1f, 10);
    d.wildAttack = w.OptFloat("attack", 1, 0, 10);
  }

  if (root.Has("family")) {
    const auto f = root.Child("family");
    f.OnlyFields({"type", "at", "startFollowAtDestNum", "followRange"});
    LevelFamilyData fam;
    // Enum gives the position in the list of names, so the order of the names has to agree with
    // the comparison to 0.
    fam.type = f.Enum("type", {"Mate", "Cub"}) == 0 ? familyMemberType::Mate : familyMemberType::Cub;
    fam.at = Spot(f.Child("at"));
    fam.startFollowAtDestNum = f.OptInt("startFollowAtDestNum", 0, 0, 100);
    fam.followRange = f.OptFloat("followRange", 40, 5, 500);
    d.family = fam;
  }

  // Kills the whole level asks for, by species, against the animals it spawns.
  std::map<EnemyType, int> spawned, listed;
  for (EnemyType t : d.enemiesToSpawn) spawned[t] += 1;
  const auto objectives = root.Array("objectives", 1);
  for (size_t i = 0; i < objectives.size(); ++i) {
    const auto& o = objectives[i];
    o.OnlyFields({"type", "story", "totalEnemiesToKill", "specificEnemyToKill", "destinations"});
    LevelObjectiveData od;
    od.type = o.Enum("type", {"DestinationObj", "KillObj"}) == 0 ? objType::DestinationObj : objType::KillObj;
    od.story = Story(o);
    if (od.type == objType::KillObj) {
      od.totalEnemiesToKill = o.OptInt("totalEnemiesToKill", 0, 0, 1000);
      od.specificEnemyToKill = SpeciesList(o, "specificEnemyToKill");
      // This compares one objective's bare count with all the animals of the level; the counts of
      // several objectives are not added up.
      if (od.totalEnemiesToKill > static_cast<int>(d.enemiesToSpawn.size()))
        o.Fail("totalEnemiesToKill", "more kills than animals in the level");
      // The tally runs on across objectives, since an animal can be killed only once. With 3 of a
      // species spawned, lists of 2 and then 2 fail at the fourth name, where 4 > 3.
      for (EnemyType t : od.specificEnemyToKill)
        if (++listed[t] > spawned[t])
          o.Fail("specificEnemyToKill", std::string("more ") + EnemyTypeName(t) + " to kill than the level spawns");
      if (o.Has("destinations")) o.Fail("destinations", "a kill objective has no destinations");
    } else {
      // At least one destination is required, as a destination objective is completed only by
      // reaching its last one.
      for (auto& s : o.Array("destinations", 1)) od.destinations.push_back(Spot(s));
      if (o.Has("specificEnemyToKill") || o.Has("totalEnemiesToKill"))
        o.Fail("a destination objective has no kill list");
    }
    d.objectives.push_back(std::move(od));
  }
  return d;
}

LevelData LoadCareerLevel(int number) { return ParseLevel(rt::Content::Read(CareerLevelFile(number)), number); }
LevelData LoadFreeMode() { return ParseLevel(rt::Content::Read(kFreeModeFile), 0); }

namespace {

// Checks a level with the world's place names at hand (when the world's own
// content reads; its validator reports it otherwise).
template <class F>
void WithPlaces(F&& check) {
  std::set<std::string> names;
  WorldConfig config;
  std::shared_ptr<const WorldData> world;
  bool known = false;
  // A ContentError here leaves known false, so the level is still parsed and checked, just without
  // the place and ground tests.
  try {
    world = WorldDataFor(rt::Content::Read(kWorldFile), config);
    for (const auto& p : config.places) names.insert(p.name);
    known = true;
  } catch (const rt::ContentError&) {
  }
  gPlaces = known ? &names : nullptr;
  gWorld = known ? world.get() : nullptr;
  gConfig = known ? &config : nullptr;
  // A destructor does the reset so that it also happens when check throws, which is how a bad
  // level is reported. Otherwise the pointers would outlive the locals they refer to, and the next
  // plain load would read them.
  struct Clear {
    ~Clear() {
      gPlaces = nullptr;
      gWorld = nullptr;
      gConfig = nullptr;
    }
  } clear;
  check();
}

}  // namespace

void RegisterLevelValidators() {
  // The lambda takes n by value because it runs after the loop variable is gone.
  for (int n = 2; n <= kCareerLevels; ++n)
    rt::Content::RegisterValidator(CareerLevelFile(n), [n](rt::ContentReader& r) {
      LevelData d;
      // A parse error leaves the validator here, so the kill order check below only sees a level
      // whose lists already match its animals.
      WithPlaces([&] { d = ParseLevel(r, n); });
      std::set<EnemyType> wild;
      try {
        wild = WildSpecies(EnemyDataScript::Get());
      } catch (const rt::ContentError&) {
        return;  // the species table's own check reports it
      }
      CheckKillOrder(r, d, wild);
    });
  rt::Content::RegisterValidator(kFreeModeFile,
                                 [](rt::ContentReader& r) { WithPlaces([&] { (void)ParseLevel(r, 0); }); });
  RegisterTutorialValidator();
}

LevelSpot ParseLevelSpot(const rt::ContentReader& r, const std::set<std::string>* places) {
  r.OnlyFields({"place", "x", "z", "yaw"});
  LevelSpot s;
  s.place = r.OptString("place", "");
  // With places null, any place name is accepted.
  if (!s.place.empty() && places && !places->count(s.place))
    r.Fail("place", "no place \"" + s.place + "\" in content/world.json");
  // With a place, a missing x or z means no offset. Without one, a default of 0 would silently put
  // the spot at the middle of the world, so both are required.
  if (s.place.empty() && (!r.Has("x") || !r.Has("z"))) r.Fail("a spot needs a \"place\" or both \"x\" and \"z\"");
  s.x = r.OptFloat("x", 0, -5000, 5000);
  s.z = r.OptFloat("z", 0, -5000, 5000);
  // Kept apart from yaw so that an authored heading of 0 differs from no heading at all.
  s.hasYaw = r.Has("yaw");
  s.yaw = r.OptFloat("yaw", 0, -360, 360);
  return s;
}

}  // namespace game
