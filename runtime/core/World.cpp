/*
 * Gives game code its scene-wide operations: named templates, destruction and lookups. Instantiate
 * finds a builder by name, runs it inside a build scope and places the root before that scope
 * closes. Destruction is handed to the engine. The lookups share ForEachObject, which walks the
 * active scene and then the persistent one.
 */
#include "core/World.h"

#include "log/Log.h"
#include "loop/Engine.h"
#include "scene/SceneManager.h"

namespace rt {
namespace {

struct TemplateEntry {
  std::string name;
  TemplateBuilder build;
};

std::vector<TemplateEntry>& Templates() {
  static std::vector<TemplateEntry> t;
  return t;
}

// The result points into the vector, so it holds only until a template is added or the table is
// cleared.
const TemplateEntry* FindTemplate(std::string_view name) {
  for (auto& t : Templates())
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace

void RegisterTemplate(std::string name, TemplateBuilder build) {
  for (auto& t : Templates())
    if (t.name == name) { t.build = std::move(build); return; }
  Templates().push_back({std::move(name), std::move(build)});
}

bool HasTemplate(std::string_view name) { return FindTemplate(name) != nullptr; }
void ClearTemplates() { Templates().clear(); }

namespace {

// Builds the template inside a build scope, placed before anything comes to life.
SceneObject* Build(std::string_view name, Transform* parent, const Vec3* position, const Quat* rotation) {
  const TemplateEntry* t = FindTemplate(name);
  if (!t) {
    Log::Error("no template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Must be opened before the builder runs and last past the placement below, so callbacks already
  // see the final pose.
  BuildScope scope;
  SceneObject* root = t->build(parent);
  // Position and rotation come as a pair, so testing one is enough. They are world values even
  // when there is a parent.
  if (root && position) root->transform().SetPositionAndRotation(*position, *rotation);
  return root;
}

}  // namespace

SceneObject* Instantiate(std::string_view name, Transform* parent) { return Build(name, parent, nullptr, nullptr); }

SceneObject* Instantiate(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
  return Build(name, parent, &position, &rotation);
}

void Destroy(SceneObject* obj) { Engine::Get().Destroy(obj); }
void Destroy(Component* c) { Engine::Get().Destroy(c); }
void DontDestroyOnLoad(SceneObject* obj) { Engine::Get().scenes().DontDestroyOnLoad(obj); }

void ForEachObject(const std::function<void(SceneObject&)>& fn) {
  SceneManager& sm = Engine::Get().scenes();
  for (Scene* s : {&sm.active(), &sm.persistent()}) {
    const auto& objs = s->objects();
    // Index and size are read afresh on each turn, so objects created by fn do not break the loop.
    for (size_t i = 0; i < objs.size(); ++i) fn(*objs[i]);
  }
}

SceneObject* FindByName(std::string_view name) {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    // The walk cannot stop early, so the first match is kept and later objects fall out at the
    // first test. Activity is tested last because it climbs the parents.
    if (!found && o.name == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

SceneObject* FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (!found && o.tag == tag && o.activeInHierarchy()) found = &o;
  });
  return found;
}

void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) {
  // Matches are appended; what out already holds is kept.
  ForEachObject([&](SceneObject& o) {
    if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
  });
}

}  // namespace rt
