/*
 * Looks for kill objectives in a level's data that could stay open for good. The species table is
 * first reduced to the set of wild species, which is combined with the level's villain and prey
 * roles to tell which animals turn on the lion. The search returns the first fault it meets as
 * plain data, and CheckKillOrder alone turns that into a content error.
 */
#include "session/KillOrder.h"

#include <algorithm>
#include <map>

#include "content/ContentReader.h"
#include "wildlife/EnemyDataScript.h"

namespace game {

std::set<EnemyType> WildSpecies(const EnemyDataScript& table) {
  std::set<EnemyType> out;
  for (int k = 0; k < kSpeciesCount; ++k)
    if (const EnemyData* e = table.Find(static_cast<EnemyType>(k)); e && e->tuning.wild)
      out.insert(static_cast<EnemyType>(k));
  return out;
}

namespace {

int Count(const std::vector<EnemyType>& list, EnemyType t) {
  return static_cast<int>(std::count(list.begin(), list.end(), t));
}

}  // namespace

bool GoesForTheLion(const LevelData& level, EnemyType species, const std::set<EnemyType>& wild) {
  if (!wild.count(species)) return false;
  // A villain hunts the first prey and a prey runs from the first villain;
  // with none of the other about, either one turns on the lion.
  const bool villains = level.villain != EnemyType::None && Count(level.enemiesToSpawn, level.villain) > 0;
  const bool prey = level.prey != EnemyType::None && Count(level.enemiesToSpawn, level.prey) > 0;
  if (villains && species == level.villain) return !prey;
  if (prey && species == level.prey) return !villains;
  // A wild species that is neither a villain nor a prey with animals in the level has only the
  // lion to go for.
  return true;
}

KillOrderFault FindKillOrderTrap(const LevelData& level, const std::set<EnemyType>& wild) {
  // Names are summed over all objectives, the first included, because its kills use up animals of
  // the same species too.
  std::map<EnemyType, int> listed;
  for (const auto& o : level.objectives)
    if (o.type == objType::KillObj)
      for (EnemyType t : o.specificEnemyToKill) ++listed[t];

  // Starts at the second objective: the first is open from the start, so no earlier objective can
  // swallow its kills.
  for (size_t j = 1; j < level.objectives.size(); ++j) {
    const auto& o = level.objectives[j];
    if (o.type != objType::KillObj) continue;
    const int at = static_cast<int>(j);
    if (o.specificEnemyToKill.empty())
      return {at, "specificEnemyToKill",
              "a kill objective after the first lists no animal: kills made before it opens can meet its count, "
              "and it would wait for a kill that never comes"};
    for (EnemyType t : o.specificEnemyToKill) {
      const std::string name = EnemyTypeName(t);
      if (GoesForTheLion(level, t, wild))
        return {at, "specificEnemyToKill",
                name + " attacks the player's lion from the start and is killed whenever they meet, which may be before "
                       "this objective counts it: list it in the first objective, and make that a kill objective"};
      const int spawned = Count(level.enemiesToSpawn, t);
      // Equality fails too. If the lists name 2 of a species and 2 are spawned, one early kill
      // leaves 1 for 2 entries; 3 spawned leave a spare.
      if (spawned <= listed[t])
        return {at, "specificEnemyToKill",
                "the lists name " + std::to_string(listed[t]) + " " + name + " and the level has " +
                    std::to_string(spawned) + ": one killed before this objective counts it leaves the list "
                                              "open for good; spawn a spare"};
    }
  }

  // Villain kills credit nobody: what they can take is out of every count.
  const bool villains = level.villain != EnemyType::None && wild.count(level.villain) &&
                        Count(level.enemiesToSpawn, level.villain) > 0;
  // With 10 animals, 3 of them prey, and a wild villain about, 7 stay reachable, so an objective
  // that asks for 8 kills is refused.
  const int takeable = villains && level.prey != EnemyType::None ? Count(level.enemiesToSpawn, level.prey) : 0;
  const int reachable = static_cast<int>(level.enemiesToSpawn.size()) - takeable;
  for (size_t j = 0; j < level.objectives.size(); ++j) {
    const auto& o = level.objectives[j];
    if (o.type == objType::KillObj && o.totalEnemiesToKill > reachable)
      return {static_cast<int>(j), "totalEnemiesToKill",
              std::to_string(o.totalEnemiesToKill) + " kills, but only " + std::to_string(reachable) +
                  " animals are sure to be left for the lion when the villains take their prey"};
  }
  // A default fault has objective -1, which CheckKillOrder reads as a sound order.
  return {};
}

void CheckKillOrder(const rt::ContentReader& root, const LevelData& level, const std::set<EnemyType>& wild) {
  const KillOrderFault f = FindKillOrderTrap(level, wild);
  if (f.objective < 0) return;
  const auto objectives = root.Array("objectives");
  // Failing through the objective's own reader names the exact field; the root is the fallback
  // when the index has no entry.
  if (static_cast<size_t>(f.objective) < objectives.size())
    objectives[static_cast<size_t>(f.objective)].Fail(f.field, f.why);
  root.Fail("objectives", f.why);
}

}  // namespace game
