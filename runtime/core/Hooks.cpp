/*
 * Keeps three tables of named callbacks, for dump sections, targets and actions, in one static
 * that is built on first use. Registration goes through Put and lookup through Get, both linear
 * scans, so a name is unique within its table. While WriteSection runs a writer, two globals tell
 * it which entry is wanted.
 */
#include "core/Hooks.h"

#include <vector>

namespace rt::Hooks {
namespace {

template <class Fn>
struct Named {
  std::string name;
  Fn fn;
};

struct Table {
  std::vector<Named<std::function<void(Json&)>>> sections;
  std::vector<Named<std::function<bool(int, Vec3&)>>> targets;
  std::vector<Named<std::function<bool(int)>>> actions;
};

Table& T() {
  static Table t;
  return t;
}

template <class Vec, class Fn>
void Put(Vec& v, std::string name, Fn fn) {
  // A repeated name swaps the callback in place and keeps its position: registering a, b, then a
  // again still writes a before b.
  for (auto& e : v)
    if (e.name == name) { e.fn = std::move(fn); return; }
  v.push_back({std::move(name), std::move(fn)});
}

template <class Vec>
auto* Get(Vec& v, std::string_view name) {
  for (auto& e : v)
    if (e.name == name) return &e;
  // The cast gives null the same type as &e, as the deduced return type requires; v[0] is not
  // evaluated.
  return static_cast<decltype(&v[0])>(nullptr);
}

}  // namespace

void RegisterSection(std::string name, std::function<void(Json&)> write) { Put(T().sections, std::move(name), std::move(write)); }

void WriteSections(Json& root) {
  for (auto& s : T().sections) {
    Json j;
    if (s.fn) s.fn(j);
    root[s.name] = std::move(j);
  }
}

namespace {
std::string_view g_sectionKey;
int g_sectionIndex = -1;
}  // namespace

std::string_view SectionKey() { return g_sectionKey; }
int SectionIndex() { return g_sectionIndex; }

bool WriteSection(Json& root, std::string_view name, std::string_view key, int index) {
  auto* s = Get(T().sections, name);
  if (!s) return false;
  Json j;
  g_sectionKey = key;
  // An index has meaning only within a key, so an empty key with index 3 is reported as -1.
  g_sectionIndex = key.empty() ? -1 : index;
  if (s->fn) s->fn(j);
  g_sectionKey = {};
  g_sectionIndex = -1;
  root[s->name] = std::move(j);
  return true;
}

void RegisterTarget(std::string kind, std::function<bool(int, Vec3&)> find) { Put(T().targets, std::move(kind), std::move(find)); }

bool FindTarget(std::string_view kind, int arg, Vec3& out) {
  auto* e = Get(T().targets, kind);
  // An entry whose callback is empty gives false here, although HasTarget reports true for it.
  return e && e->fn && e->fn(arg, out);
}

bool HasTarget(std::string_view kind) { return Get(T().targets, kind) != nullptr; }

void RegisterAction(std::string name, std::function<bool(int)> act) { Put(T().actions, std::move(name), std::move(act)); }

bool RunAction(std::string_view name, int arg) {
  auto* e = Get(T().actions, name);
  return e && e->fn && e->fn(arg);
}

bool HasAction(std::string_view name) { return Get(T().actions, name) != nullptr; }

void Clear() { T() = Table{}; }

}  // namespace rt::Hooks
