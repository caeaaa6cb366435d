#pragma once
// Scene-wide operations for game code: templates, destruction, lookups.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneObject.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace rt {

// A template is a builder that makes a fresh object tree under `parent`.
using TemplateBuilder = std::function<SceneObject*(Transform* parent)>;
void RegisterTemplate(std::string name, TemplateBuilder build);
bool HasTemplate(std::string_view name);
void ClearTemplates();

// Builds a copy of the template; the copy comes to life before this returns.
// An unknown template logs an error and gives null.
SceneObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
SceneObject* Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent = nullptr);

// Takes effect at the end of the frame.
void Destroy(SceneObject* obj);
void Destroy(Component* component);
void DontDestroyOnLoad(SceneObject* obj);

// Lookups over the running scenes (active and kept alive); only objects
// active in the hierarchy are found, as a player sees them.
SceneObject* FindByName(std::string_view name);
SceneObject* FindWithTag(std::string_view tag);
void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out);
// Every live object, including inactive ones, of the running scenes.
void ForEachObject(const std::function<void(SceneObject&)>& fn);

// The component is looked for before the object's parents are walked for
// activeness: most objects have none, and the walk is the dearer test.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (found) return;
    T* c = o.GetComponent<T>();
    if (c && (includeInactive || o.activeInHierarchy())) found = c;
  });
  return found;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

// Every T of the running scenes, hidden ones too, for lists read every frame:
// the scenes are walked again only when their structure has changed. Callers
// skip the hidden ones as they read.
template <class T>
class SceneList {
 public:
  const std::vector<T*>& Get() {
    if (version_ != SceneObject::StructureVersion()) {
      all_.clear();
      FindObjectsOfType(all_, true);
      version_ = SceneObject::StructureVersion();
    }
    return all_;
  }
  void Reserve(size_t n) { all_.reserve(n); }

 private:
  std::vector<T*> all_;
  uint64_t version_ = ~uint64_t{0};
};

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
  ForEachObject([&](SceneObject& o) {
    const size_t before = out.size();
    o.GetComponents<T>(out);
    if (out.size() > before && !includeInactive && !o.activeInHierarchy()) out.resize(before);
  });
}

}  // namespace rt
