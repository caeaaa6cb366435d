#pragma once
// A named object in a scene: active flag, tag, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/Transform.h"

namespace rt {

class Scene;

class SceneObject : public Object {
 public:
  ~SceneObject() override;

  // Creates an object in the scene being built, else the active scene.
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  static SceneObject* Create(std::string name, SceneObject* parent) {
    return Create(std::move(name), parent ? &parent->transform() : nullptr);
  }
  // Changes whenever an object joins or leaves a scene, a component is added
  // or removed, or the running scene is switched: a list found by walking the
  // scenes stays right while this holds still.
  static uint64_t StructureVersion() { return structureVersion_; }
  static void NoteStructureChange() { ++structureVersion_; }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Scene* scene() const { return scene_; }
  bool born() const { return born_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  // Depth first, this object first. Inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  SceneObject* parentObject() const;

  // Calls the named operation on every behaviour that registered it.
  bool SendMessage(std::string_view operation);

  // Trigger contacts from the physics world.
  void DeliverTriggerEnter(Collider& other);
  void DeliverTriggerLeave(Collider& other);

 private:
  static inline uint64_t structureVersion_ = 0;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend void Awaken(SceneObject& root);
  SceneObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> c);
  void RemoveComponent(Component* c);
  // Runs activation or deactivation callbacks below this object.
  void Propagate(bool nowActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void SetScene(Scene* s);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool born_ = false;
  bool destroyed_ = false;
};

// Brings a dormant tree to life: OnCreate and OnEnable where active.
void Awaken(SceneObject& root);

}  // namespace rt
