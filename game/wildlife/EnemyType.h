#pragma once
// Species and roles of the wildlife. The enumerator names double as display
// text (the label over an animal shows its species name as spelled here).
#include <string_view>

namespace game {

enum class EnemyType {
  Buffalo = 0,
  Camel = 1,
  Cheetah = 2,
  Cow = 3,
  Crocodile = 4,
  Elephant = 5,
  Fox = 6,
  Gazelle = 7,
  Girrafe = 8,
  Goat = 9,
  Hippo = 10,
  Hyena = 11,
  Lion = 12,
  Rhino = 13,
  Sheep = 14,
  Stag = 15,
  Wolf = 16,
  Tiger = 17,
  Zebra = 18,
  LionFamily = 19,
  None = 20,
};

// Number of real species (Buffalo .. Zebra), the length of the species table.
constexpr int kSpeciesCount = 19;

enum class Role { None = 0, Hero = 1, Villain = 2, Prey = 3 };

// "Buffalo", "Girrafe", ... ; "None" for anything out of range.
const char* EnemyTypeName(EnemyType t);
// Exact, case-sensitive match of an enumerator name; false when unknown.
bool EnemyTypeFromName(std::string_view name, EnemyType& out);

const char* RoleName(Role r);
bool RoleFromName(std::string_view name, Role& out);

}  // namespace game
