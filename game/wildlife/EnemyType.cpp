/*
 * Converts species and roles to names and back through two arrays, with the enumerator's value as
 * the array index. Both directions share the arrays, so a name written by one is read back by the
 * other.
 */
#include "wildlife/EnemyType.h"

#include <array>

namespace game {
namespace {

// The order must follow the enumerator values: a name inserted in the middle would shift the
// species behind it.
constexpr std::array<const char*, 21> kTypeNames = {
    "Buffalo", "Camel", "Cheetah", "Cow",   "Crocodile", "Elephant", "Fox",
    "Gazelle", "Girrafe", "Goat",  "Hippo", "Hyena",     "Lion",     "Rhino",
    "Sheep",   "Stag",  "Wolf",    "Tiger", "Zebra",     "LionFamily", "None"};

constexpr std::array<const char*, 4> kRoleNames = {"None", "Hero", "Villain", "Prey"};

}  // namespace

const char* EnemyTypeName(EnemyType t) {
  auto i = static_cast<size_t>(t);
  return i < kTypeNames.size() ? kTypeNames[i] : "None";
}

bool EnemyTypeFromName(std::string_view name, EnemyType& out) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (name == kTypeNames[i]) {
      // Written only on a match; an unknown name leaves the caller's value alone.
      out = static_cast<EnemyType>(i);
      return true;
    }
  return false;
}

const char* RoleName(Role r) {
  auto i = static_cast<size_t>(r);
  return i < kRoleNames.size() ? kRoleNames[i] : "None";
}

bool RoleFromName(std::string_view name, Role& out) {
  for (size_t i = 0; i < kRoleNames.size(); ++i)
    if (name == kRoleNames[i]) {
      out = static_cast<Role>(i);
      return true;
    }
  return false;
}

}  // namespace game
