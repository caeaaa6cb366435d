#pragma once
// Named queries that the game offers to tools (the headless runner, the
// client): extra state sections for dumps, positions an autopilot can steer
// toward, and actions a script can take. The runtime only keeps the table.
#include <functional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "math/Vec.h"

namespace rt::Hooks {

// A section of the state dump, e.g. "session", "lion", "enemies". Sections
// are written in registration order; a section with nothing to report writes
// an empty object or array.
void RegisterSection(std::string name, std::function<void(Json& out)> write);
void WriteSections(Json& root);
// Only the named section (a check that reads one section need not build the
// others); false when no section has that name. `key` is the entry under it
// that the check reads ("" for all): a writer may consult SectionKey() and
// leave out the rest.
bool WriteSection(Json& root, std::string_view name, std::string_view key = {}, int index = -1);
// While a section writer runs: the one entry wanted, or "" for the whole section.
std::string_view SectionKey();
// And when that entry is a list, the one element the check reads (-1 for all):
// a writer may leave the others null.
int SectionIndex();

// Positions by kind ("animal" with an index, "destination", "family").
void RegisterTarget(std::string kind, std::function<bool(int arg, Vec3& out)> find);
// False when no such kind is registered or the target does not exist.
bool FindTarget(std::string_view kind, int arg, Vec3& out);
bool HasTarget(std::string_view kind);

// Actions by name ("tap-mark" with an animal index). False when it could not act.
void RegisterAction(std::string name, std::function<bool(int arg)> act);
bool RunAction(std::string_view name, int arg);
bool HasAction(std::string_view name);

void Clear();

}  // namespace rt::Hooks
