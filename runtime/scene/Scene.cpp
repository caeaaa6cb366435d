/*
 * Holds a scene's objects as owning pointers in the order they were adopted. Each change to that
 * list is followed by NoteStructureChange.
 */
#include "scene/Scene.h"

#include <algorithm>

#include "core/SceneObject.h"

namespace rt {

Scene::~Scene() {
  // Children before parents keeps transforms consistent while deleting.
  while (!objects_.empty()) objects_.pop_back();
  SceneObject::NoteStructureChange();
}

// Appends to out without clearing it, so a caller reusing a vector empties it first. The pointers
// stay owned by the scene.
void Scene::Roots(std::vector<SceneObject*>& out) const {
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> obj) {
  SceneObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  SceneObject::NoteStructureChange();
  return raw;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* obj) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [obj](const std::unique_ptr<SceneObject>& p) { return p.get() == obj; });
  // An object held elsewhere gives null and changes nothing.
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  objects_.erase(it);
  SceneObject::NoteStructureChange();
  return out;
}

}  // namespace rt
