#pragma once
// The species table (content/enemies.json, loaded as "EnemyDataScript"):
// per species the template its animals are copied from, with the look and the
// tuning that template builds from.
#include <string>
#include <vector>

#include "math/Vec.h"
#include "wildlife/EnemyType.h"

namespace rt {
class ContentReader;
}

namespace game {

struct EnemyLook {
  std::string build;            // body plan the client draws
  rt::Vec3 size{1, 1, 1};       // length, height, width
  rt::Color primary{}, secondary{}, accent{};
};

struct EnemyTuning {
  float walkSpeed = 2, runSpeed = 8;
  float followRange = 10, attackRange = 3, stopDistance = 2, offsetDist = 5;
  bool wild = false;
  float health = 100, attack = 10;
  std::string call;                 // clip of the animal's call
  bool hasBite = false;             // wild animals need one to attack
  rt::Vec3 biteCenter{0, 0.5f, 1};  // bite trigger, in the animal's frame
  rt::Vec3 biteSize{1, 1, 1};
  std::string minimapIcon;
};

struct EnemyData {
  game::EnemyType EnemyType = game::EnemyType::None;  // a label for the author; lookups never read it
  std::string Prefab;                     // template name
  EnemyLook look;
  EnemyTuning tuning;
};

class EnemyDataScript {
 public:
  std::vector<EnemyData> Enemies;  // indexed by EnemyType

  // The template of a species; empty for a species without entry.
  std::string getEnemyPrefab(EnemyType ET) const;
  const EnemyData* Find(EnemyType ET) const;

  // The table loaded from content (throws rt::ContentError on bad content).
  static const EnemyDataScript& Get();
  // Parses and checks a table; throws rt::ContentError naming the field.
  static EnemyDataScript Parse(const rt::ContentReader& root);
};

// Checks content/enemies.json in --check-content.
void RegisterEnemyDataValidator();

}  // namespace game
