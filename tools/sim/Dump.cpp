/*
 * Collects the state of the engine and the game into one JSON object and writes it as text.
 * BuildDump fills the built-in sections itself and lets the registered hooks write the game's;
 * given a section name, it builds that section alone. The scene tree comes from WriteObjects,
 * which calls Node for each root, and Node recurses through the children and calls Component for
 * their state.
 */
#include "Dump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "Bridge.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "prefs/Prefs.h"
#include "scene/SceneManager.h"

namespace sim {
namespace {

using rt::Json;

void WritePrefs(Json& out) {
  out = Json::object();
  for (const rt::PrefEntry& e : rt::Prefs::All()) {
    switch (e.type) {
      case rt::PrefEntry::Int: out[e.key] = e.i; break;
      // Going through Num makes 0.1f appear as 0.1, not as 0.10000000149011612.
      case rt::PrefEntry::Float: out[e.key] = Num(e.f); break;
      case rt::PrefEntry::String: out[e.key] = e.s; break;
    }
  }
}

void WriteLog(Json& out) {
  out = Json::array();
  std::string line;
  const size_t n = rt::Log::RecentCount();
  for (size_t i = 0; i < n; ++i) {
    rt::Log::FormatTo(rt::Log::RecentAt(i), line);
    out.push_back(line);
  }
}

Json Component(const rt::Component& c) {
  Json state;
  c.Describe(state);
  Json j = Json::object();
  // An object's entries are spread out beside type and enabled, any other value goes under
  // "state", and null adds nothing.
  if (state.is_object()) j = std::move(state);
  else if (!state.is_null()) j["state"] = std::move(state);
  // Set after the state, so these two win over entries of the same name in it.
  j["type"] = c.TypeName();
  j["enabled"] = c.enabled();
  return j;
}

Json Node(const rt::SceneObject& o) {
  Json n;
  n["name"] = o.name;
  n["tag"] = o.tag;
  n["active"] = o.activeSelf();
  Json comps = Json::array();
  for (const auto& c : o.components()) comps.push_back(Component(*c));
  n["components"] = std::move(comps);
  Json kids = Json::array();
  for (const rt::Transform* t : o.transform().children()) kids.push_back(Node(t->gameObject()));
  n["children"] = std::move(kids);
  return n;
}

// Lists the sections that BuildDump completes without the hooks. "session", "objectives", "timer",
// "lion" and "enemies" are absent on purpose: listed here, a check on one of them would see only
// its empty placeholder.
bool BuiltIn(const std::string& s) {
  static const char* const kNames[] = {"time", "scene", "timeScale", "prefs", "ui",
                                       "camera", "animators", "log", "objects"};
  for (const char* n : kNames)
    if (s == n) return true;
  return false;
}

}  // namespace

Json Num(float value) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(value)) return Json();
  char buf[32];
  // Without a precision to_chars gives the shortest digits that restore the float; 32 characters
  // hold them with room for the terminator.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  *r.ptr = '\0';
  return Json(std::strtod(buf, nullptr));
}

void WriteObjects(Json& out) {
  out = Json::array();
  rt::SceneManager& sm = rt::Engine::Get().scenes();
  std::vector<rt::SceneObject*> roots;
  sm.active().Roots(roots);
  for (rt::SceneObject* r : roots) out.push_back(Node(*r));
  roots.clear();
  sm.persistent().Roots(roots);
  for (rt::SceneObject* r : roots) {
    Json n = Node(*r);
    n["keptAlive"] = true;
    out.push_back(std::move(n));
  }
}

Json BuildDump(double time) { return BuildDump(time, std::string()); }

Json BuildDump(double time, const std::string& section, const std::string& key, int index) {
  // A path under one of the game's sections needs that section alone: checks
  // run every frame while an `until` waits.
  const bool all = section.empty();
  // For "lion" this is true: the placeholder is set first and WriteSection then runs. For "prefs"
  // it is false and no hook is called.
  const bool game = !all && !BuiltIn(section);
  auto want = [&](const char* name) { return all || section == name; };
  Json root = Json::object();
  // Rounded to milliseconds, so 12.34567 is written as 12.346.
  if (want("time")) root["time"] = std::round(time * 1000.0) / 1000.0;
  if (want("scene")) root["scene"] = rt::Engine::Get().scenes().activeIndex();
  if (want("timeScale")) root["timeScale"] = Num(rt::Time::timeScale());
  if (want("prefs")) WritePrefs(root["prefs"]);
  // Placeholders for the game's fixed sections; its registered writers replace them.
  for (const char* name : {"session", "objectives", "timer", "lion"})
    if (want(name)) root[name] = Json::object();
  if (want("enemies")) root["enemies"] = Json::array();
  if (want("ui")) bridge::WriteUi(root["ui"]);
  if (want("camera")) bridge::WriteCamera(root["camera"]);
  if (want("animators")) bridge::WriteAnimators(root["animators"]);
  if (want("log")) WriteLog(root["log"]);
  if (want("objects")) WriteObjects(root["objects"]);
  if (all) rt::Hooks::WriteSections(root);
  else if (game) rt::Hooks::WriteSection(root, section, key, index);
  return root;
}

std::string DumpText(const Json& dump) {
  std::string s = dump.dump(2, ' ', false, Json::error_handler_t::replace);
  s.push_back('\n');
  return s;
}

bool WriteDumpFile(const std::string& path, const Json& dump, std::string& error) {
  // Binary mode keeps the newlines as single bytes on every platform.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = "cannot write dump \"" + path + "\"";
    return false;
  }
  const std::string text = DumpText(dump);
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes what is still buffered, so a write that fails this late, as on a full disk, is
  // caught by the test below.
  f.close();
  if (!f) {
    error = "cannot write dump \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace sim
