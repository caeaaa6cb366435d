#pragma once
// Components live on scene objects. Behaviours are components with game
// callbacks and routines.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/Json.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // A hash of its exact type's name, set when it joins an object: telling
  // types apart by it first spares a compare of type names on a mismatch.
  size_t typeKey() const { return typeKey_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Public state for the runner's dump.
  virtual void Describe(Json& out) const { (void)out; }
  // Short type name for dumps ("RigidBody", "LionMainController").
  std::string TypeName() const;

  // Lifecycle, called by the engine.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* owner_ = nullptr;
  size_t typeKey_ = 0;
  bool enabled_ = true;
  bool created_ = false;     // OnCreate has run
  bool live_ = false;        // OnEnable has run without a matching OnDisable
  bool destroying_ = false;
};

// The component as a T, or null. Types nothing derives from are marked
// final and are told by their exact type: a compare instead of a walk of the
// class tree, which the interface does for every widget every frame.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>) {
    static const size_t key = typeid(T).hash_code();
    return c && c->typeKey() == key && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void OnBegin() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerLeave(Collider& other) { (void)other; }

  // Starts a routine at once; it runs up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls `fn` after `delay` seconds of scaled time, unless the object is
  // deactivated or destroyed first.
  void Invoke(std::function<void()> fn, float delay);
  void CancelInvokes();

  // Operations that content (buttons, animation events, the runner's `event`)
  // may call by name.
  void RegisterOperation(std::string name, std::function<void()> fn);
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  bool begun() const { return begun_; }

 private:
  friend class Engine;
  struct Op {
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Op> ops_;
  bool begun_ = false;
  bool beginQueued_ = false;
  int liveIndex_ = -1;  // slot in the engine's dispatch list
};

}  // namespace rt
