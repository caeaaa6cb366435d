// Kill order: a level whose later lists can be left open by kills made too
// soon is refused, naming the objective; every career level keeps a sound
// order.
#include "SessionFixture.h"
#include "content/ContentReader.h"
#include "session/KillOrder.h"
#include "session/LevelData.h"
#include "wildlife/EnemyDataScript.h"

namespace {

using game::EnemyType;
using nlohmann::json;

// A total of 0 leaves totalEnemiesToKill out of the JSON altogether, so the parser sees an
// objective that does not state one.
json Kill(std::vector<std::string> list, int total = 0) {
  json o = {{"type", "KillObj"}, {"story", {"s"}}, {"specificEnemyToKill", list}};
  if (total > 0) o["totalEnemiesToKill"] = total;
  return o;
}

// The meeting place at (0, 50) lies 10 units short of the lion's spawn point at (0, 60). The extra
// braces make destinations an array with one object in it.
json Walk() { return {{"type", "DestinationObj"}, {"story", {"s"}}, {"destinations", {{{"x", 0}, {"z", 50}}}}}; }

TEST(KillOrder, TrapsAreRefusedAtTheirObjectiveAndSoundOrdersPass) {
  // A lion that fights, two hyenas and three zebras.
  const json base = json::parse(R"({
    "level": 14, "title": "T", "objectiveText": "O", "levelTime": 100,
    "playerSpawn": {"x": 0, "z": 0},
    "enemiesToSpawn": ["Lion", "Hyena", "Hyena", "Zebra", "Zebra", "Zebra"],
    "enemySpawnPoints": [{"x": 0, "z": 60}, {"x": 10, "z": 10}, {"x": -10, "z": 10},
                         {"x": 20, "z": 30}, {"x": 24, "z": 30}, {"x": 28, "z": 30}]
  })");
  // The fighting species are set by hand, so the cases hold whatever the species data says. Zebra
  // is left out and counts as a grazer.
  const std::set<EnemyType> wild = {EnemyType::Lion, EnemyType::Hyena};
  // Refused or sound turns on small counts. With 3 Zebra spawned, a later list of 2 leaves a spare
  // and passes, while 3, or 2 and then 1 over two lists, leaves none. With Hyena as villain and
  // Zebra as prey, the 3 Zebra are not counted on, so 6 animals give 3 sure kills: a total of 4 is
  // refused and 3 passes.
  const struct {
    const char* name;
    json objectives;
    json roles;             // villain / prey fields added to the level
    const char* field;      // nullptr: the order is sound
    const char* because;
  } cases[] = {
      {"a rival met on the way to the meeting place", {Walk(), Kill({"Lion"})}, json::object(),
       "objectives[1].specificEnemyToKill", "Lion attacks the player's lion"},
      {"a rival left for after his followers", {Kill({"Hyena"}), Kill({"Lion"})}, json::object(),
       "objectives[1].specificEnemyToKill", "list it in the first objective"},
      {"the rival first, the walk after", {Kill({"Lion"}, 3), Walk()}, json::object(), nullptr, ""},
      {"rival and followers on one list", {Kill({"Hyena", "Lion"}, 3)}, json::object(), nullptr, ""},
      {"grazers later with a spare", {Kill({"Lion"}), Kill({"Zebra", "Zebra"})}, json::object(), nullptr, ""},
      {"grazers later with none spare", {Kill({"Lion"}), Kill({"Zebra", "Zebra", "Zebra"})}, json::object(),
       "objectives[1].specificEnemyToKill", "the lists name 3 Zebra and the level has 3"},
      {"both lists share the grazers", {Kill({"Zebra", "Zebra"}), Walk(), Kill({"Zebra"})}, json::object(),
       "objectives[2].specificEnemyToKill", "spawn a spare"},
      {"a later bare count", {Kill({"Lion"}), Kill({}, 4)}, json::object(), "objectives[1].specificEnemyToKill",
       "lists no animal"},
      {"villains busy with their prey may be listed later", {Kill({"Lion"}), Kill({"Hyena"})},
       {{"villain", "Hyena"}, {"prey", "Zebra"}}, nullptr, ""},
      {"villains with no prey turn on the lion", {Kill({"Lion"}), Kill({"Hyena"})}, {{"villain", "Hyena"}},
       "objectives[1].specificEnemyToKill", "Hyena attacks"},
      {"wild prey with no villain turn on the lion", {Kill({"Lion"}), Kill({"Hyena"})}, {{"prey", "Hyena"}},
       "objectives[1].specificEnemyToKill", "Hyena attacks"},
      {"a count the villains' takings put out of reach", {Kill({"Lion"}, 4)},
       {{"villain", "Hyena"}, {"prey", "Zebra"}}, "objectives[0].totalEnemiesToKill", "only 3 animals"},
      {"a count within reach of what the villains leave", {Kill({"Lion"}, 3)},
       {{"villain", "Hyena"}, {"prey", "Zebra"}}, nullptr, ""},
  };
  for (const auto& c : cases) {
    json j = base;
    j["objectives"] = c.objectives;
    // The roles become fields of the level itself, beside objectives; an empty object adds
    // nothing.
    for (const auto& [k, v] : c.roles.items()) j[k] = v;
    rt::ContentReader r(j, "content/levels/career_14.json");
    // Parsed outside the try block: a level the parser itself refuses must fail the test and not
    // pass for a kill-order refusal.
    const game::LevelData d = game::ParseLevel(r, 14);
    if (!c.field) {
      EXPECT_NO_THROW(game::CheckKillOrder(r, d, wild)) << c.name;
      continue;
    }
    try {
      game::CheckKillOrder(r, d, wild);
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const rt::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("content/levels/career_14.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << c.name << ": " << what;
      EXPECT_NE(what.find(c.because), std::string::npos) << c.name << ": " << what;
    }
  }
}

TEST_F(SessionTest, EveryCareerLevelKeepsASoundKillOrder) {
  const std::set<EnemyType> wild = game::WildSpecies(game::EnemyDataScript::Get());
  // Guards the loop below: if the species data gave a set without the fighters, their traps could
  // go unseen and the levels would pass for nothing.
  ASSERT_TRUE(wild.count(EnemyType::Lion) && wild.count(EnemyType::Tiger) && !wild.count(EnemyType::Zebra));
  for (int n = 2; n <= game::kCareerLevels; ++n) {
    const game::LevelData d = game::LoadCareerLevel(n);
    const game::KillOrderFault f = game::FindKillOrderTrap(d, wild);
    // An objective of -1 means no trap was found; otherwise it is the index of the faulty
    // objective, and why tells the reason.
    EXPECT_EQ(f.objective, -1) << d.file << ": objective " << f.objective << ": " << f.why;
  }
}

}  // namespace
