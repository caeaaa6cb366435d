/*
 * Turns the species JSON into a table indexed by species number and hands out entries from it. Get
 * registers and reads the content and passes it to Parse, which checks each entry through
 * ParseEntry; Find and getEnemyPrefab then look entries up by position. The validator runs the
 * same Parse and drops the result, so a content check applies the same rules as a game load.
 */
#include "wildlife/EnemyDataScript.h"

#include <string>

#include "content/Content.h"
#include "content/ContentReader.h"

namespace game {
namespace {

constexpr const char* kContentName = "EnemyDataScript";
constexpr const char* kContentFile = "enemies.json";

rt::Vec3 ReadVec3(const rt::ContentReader& r, std::string_view field, float min, float max) {
  auto v = r.FloatArray(field, min, max, 3);
  return {v[0], v[1], v[2]};
}

// Content gives three channels from 0 to 1; alpha is not read and the colour is always opaque.
rt::Color ReadColor(const rt::ContentReader& r, std::string_view field) {
  auto v = r.FloatArray(field, 0.0f, 1.0f, 3);
  return {v[0], v[1], v[2], 1.0f};
}

EnemyData ParseEntry(const rt::ContentReader& e, int index) {
  e.OnlyFields({"EnemyType", "Prefab", "look", "walkSpeed", "runSpeed", "followRange", "attackRange",
                "stopDistance", "offsetDist", "wild", "stats", "call", "minimapIcon", "bite"});
  EnemyData d;
  std::string typeName = e.Name("EnemyType");
  // The name table also knows LionFamily (19) and None (20), which have no entry here; the second
  // test turns them away, since 19 >= kSpeciesCount.
  if (!EnemyTypeFromName(typeName, d.EnemyType) || static_cast<int>(d.EnemyType) >= kSpeciesCount)
    e.Fail("EnemyType", "unknown species \"" + typeName + "\"");
  // Entries are looked up by position, so position and label must agree.
  if (static_cast<int>(d.EnemyType) != index)
    e.Fail("EnemyType", "entry " + std::to_string(index) + " must be " +
                            EnemyTypeName(static_cast<EnemyType>(index)) + ", got " + typeName);
  d.Prefab = e.Name("Prefab");

  auto look = e.Child("look");
  look.OnlyFields({"build", "size", "primary", "secondary", "accent"});
  d.look.build = look.Name("build");
  d.look.size = ReadVec3(look, "size", 0.1f, 20.0f);
  d.look.primary = ReadColor(look, "primary");
  d.look.secondary = ReadColor(look, "secondary");
  d.look.accent = ReadColor(look, "accent");

  auto& t = d.tuning;
  t.walkSpeed = e.Float("walkSpeed", 0.1f, 30.0f);
  t.runSpeed = e.Float("runSpeed", 0.1f, 40.0f);
  t.followRange = e.Float("followRange", 1.0f, 200.0f);
  t.attackRange = e.Float("attackRange", 0.5f, 50.0f);
  // Equality is refused too: 3 against 3 fails, so some distance is left between the two ranges.
  if (t.attackRange >= t.followRange) e.Fail("attackRange", "must be below followRange");
  t.stopDistance = e.Float("stopDistance", 0.0f, 50.0f);
  t.offsetDist = e.Float("offsetDist", 0.0f, 50.0f);
  t.wild = e.Bool("wild");
  auto stats = e.Child("stats");
  stats.OnlyFields({"Health", "Attack"});
  t.health = stats.Float("Health", 1.0f, 100000.0f);
  t.attack = stats.Float("Attack", 0.0f, 100000.0f);
  t.call = e.Name("call");
  t.minimapIcon = e.Name("minimapIcon");
  if (e.Has("bite")) {
    auto bite = e.Child("bite");
    bite.OnlyFields({"center", "size"});
    t.hasBite = true;
    t.biteCenter = ReadVec3(bite, "center", -20.0f, 20.0f);
    t.biteSize = ReadVec3(bite, "size", 0.1f, 20.0f);
  }
  if (t.wild && !t.hasBite) e.Fail("bite", "a wild animal needs a bite trigger to attack");
  return d;
}

}  // namespace

const EnemyData* EnemyDataScript::Find(EnemyType ET) const {
  // A negative value becomes a huge size_t, so one comparison covers both ends. In a full table of
  // 19 entries LionFamily (19) gives null.
  auto k = static_cast<size_t>(ET);
  return k < Enemies.size() ? &Enemies[k] : nullptr;
}

std::string EnemyDataScript::getEnemyPrefab(EnemyType ET) const {
  const EnemyData* d = Find(ET);
  return d ? d->Prefab : std::string();
}

EnemyDataScript EnemyDataScript::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"Enemies"});
  // Minimum and maximum are the same number, so a short or a long list is refused.
  auto entries = root.Array("Enemies", kSpeciesCount, kSpeciesCount);
  EnemyDataScript table;
  table.Enemies.reserve(entries.size());
  for (size_t k = 0; k < entries.size(); ++k) table.Enemies.push_back(ParseEntry(entries[k], static_cast<int>(k)));
  return table;
}

const EnemyDataScript& EnemyDataScript::Get() {
  static EnemyDataScript table;
  static std::string loadedRoot;
  static bool loaded = false;
  // Reload when the content root changed (tests point it elsewhere).
  if (!loaded || loadedRoot != rt::Content::Root()) {
    rt::Content::Register(kContentName, kContentFile);
    // If this throws, table, loadedRoot and loaded keep their values and the next call tries
    // again. A successful reload replaces the entries inside the same static object: a reference
    // to the table stays good, pointers obtained from Find do not.
    table = Parse(rt::Content::Read(kContentName));
    loadedRoot = rt::Content::Root();
    loaded = true;
  }
  return table;
}

void RegisterEnemyDataValidator() {
  rt::Content::Register(kContentName, kContentFile);
  rt::Content::RegisterValidator(kContentName, [](rt::ContentReader& r) { (void)EnemyDataScript::Parse(r); });
}

}  // namespace game
