#pragma once
// A level as authored in content/levels/*.json: where the lion starts, the
// time limit, the animals and their roles, an optional family member and the
// objectives with their stories. Parsed and checked here; the scene builder
// turns it into a level object.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "math/Vec.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/EnemyType.h"

namespace rt {
class ContentReader;
}

namespace game {

// A point of the world: a named place with an offset, or plain coordinates.
// Heights come from the ground at build time.
// A level spawns at most this many animals of its own (the villains and
// prey the spawner adds have their own bounds).
inline constexpr std::size_t kMaxLevelAnimals = 100;

struct LevelSpot {
  std::string place;  // empty: x and z are world coordinates
  float x = 0, z = 0;  // offset from the place, or the position
  float yaw = 0;       // heading in degrees
  bool hasYaw = false;
};

// Reads a spot; with `places`, a place name must be one of them.
LevelSpot ParseLevelSpot(const rt::ContentReader& r, const std::set<std::string>* places);

struct LevelObjectiveData {
  objType type = objType::KillObj;
  int totalEnemiesToKill = 0;
  std::vector<std::string> story;
  std::vector<EnemyType> specificEnemyToKill;
  std::vector<LevelSpot> destinations;
};

struct LevelFamilyData {
  familyMemberType type = familyMemberType::Mate;
  LevelSpot at;
  int startFollowAtDestNum = 0;
  float followRange = 40;
};

struct LevelData {
  std::string file;   // "content/levels/career_05.json"
  int number = 0;     // career level; 0 for free mode
  std::string title;
  std::string objectiveText;
  float levelTime = 0;
  LevelSpot playerSpawn;
  std::vector<EnemyType> enemiesToSpawn;
  std::vector<LevelSpot> enemySpawnPoints;  // paired with the first animals
  EnemyType villain = EnemyType::None, prey = EnemyType::None, targetForEnemies = EnemyType::None;
  int villainAmount = 0, preyAmount = 0;
  // The level's wildlife is this much tougher than the species figures
  // ("wildlife": {"health": 1.5, "attack": 2}): the difficulty curve.
  float wildHealth = 1, wildAttack = 1;
  std::optional<LevelFamilyData> family;
  std::vector<LevelObjectiveData> objectives;
};

inline constexpr int kCareerLevels = 20;

// "levels/career_05.json", "levels/free.json", "levels/tutorial.json".
std::string CareerLevelFile(int number);
inline constexpr const char* kFreeModeFile = "levels/free.json";
inline constexpr const char* kTutorialFile = "levels/tutorial.json";

// Reads and checks a level (throws rt::ContentError naming file and field).
// number is the career level the file must be (0: free mode).
LevelData ParseLevel(const rt::ContentReader& root, int number);

// Loaded from content (cached by the content loader).
LevelData LoadCareerLevel(int number);
LevelData LoadFreeMode();

// Validators for every level file.
void RegisterLevelValidators();

}  // namespace game
