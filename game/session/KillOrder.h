#pragma once
// Whether a career level's kill lists can be left open for good by kills
// made too soon. Every animal is on the ground from the start, and a kill
// counts only for the kill objective being played: an animal killed while an
// earlier objective runs (eaten on the way, or fought off when it attacked)
// is lost to any later list. A sound level keeps to these rules:
//  - an animal that goes for the lion is killed whenever the lion meets it,
//    so its species is listed only by the first objective, and that first
//    objective is a kill objective;
//  - any other species a later objective lists has at least one animal more
//    than all the lists name together;
//  - a later kill objective lists at least one animal: a bare count met
//    before it opens would wait for a kill that never comes;
//  - the kills an objective counts stay within reach even when the villains
//    take every animal of their prey (those kills credit nobody).
#include <set>
#include <string>

#include "session/LevelData.h"

namespace rt {
class ContentReader;
}

namespace game {

class EnemyDataScript;

struct KillOrderFault {
  int objective = -1;  // -1: the order is sound
  std::string field;   // of that objective
  std::string why;
};

// The species the table makes wild (they chase and bite).
std::set<EnemyType> WildSpecies(const EnemyDataScript& table);

// A wild animal of that species in this level targets the lion (its role
// has nothing else to target).
bool GoesForTheLion(const LevelData& level, EnemyType species, const std::set<EnemyType>& wild);

KillOrderFault FindKillOrderTrap(const LevelData& level, const std::set<EnemyType>& wild);

// Throws rt::ContentError naming the objective's field when the level's order
// can trap the player. root is the level file the data was parsed from.
void CheckKillOrder(const rt::ContentReader& root, const LevelData& level, const std::set<EnemyType>& wild);

}  // namespace game
