/*
 * Runs the life of scene objects: creates them with a transform, owns their components and fires
 * callbacks as activity changes. An object is dormant until born_ is set, by Create in a live
 * scene or by Awaken; until then SetActive and Attach only record state. Propagate carries a
 * change through the object's components first and its children after. Callbacks can grow these
 * lists, so the loops go by index.
 */
#include "core/SceneObject.h"

#include <algorithm>

#include "loop/Engine.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace rt {

// The transform is wired by hand and marked created, so ActivateComponent does not call OnCreate
// on it.
SceneObject::SceneObject(std::string n, Scene* s) : name(std::move(n)), scene_(s) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  t->typeKey_ = typeid(Transform).hash_code();
  t->created_ = true;
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Components go in reverse order so the transform goes last.
  while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(std::string n, Transform* parent) {
  SceneManager& sm = Engine::Get().scenes();
  Scene* target = parent ? parent->gameObject().scene() : sm.creationTarget();
  SceneObject* obj = target->Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(n), target)));
  // born_ is still false here, so SetParent fires no activation callbacks. Passing false keeps the
  // local pose, which places the new object relative to its parent.
  if (parent) obj->transform().SetParent(parent, false);
  if (Engine::Get().Building() || !target->live()) {
    Engine::Get().NoteBuilt(*obj);
  } else {
    obj->born_ = true;
  }
  return obj;
}

SceneObject* SceneObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parentObject())
    if (!o->activeSelf_) return false;
  return !destroyed_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Callbacks follow the effective state, not the flag. Under an inactive parent both readings are
  // false, so the flag is stored and takes effect when the parent is switched on.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (born_ && was != now) Propagate(now);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // Must be set before lookups can see the component: ComponentAs compares this key for final
  // types, and typeid(*raw) gives the exact type rather than Component.
  raw->typeKey_ = typeid(*raw).hash_code();
  components_.push_back(std::move(c));
  NoteStructureChange();
  if (born_ && activeInHierarchy()) ActivateComponent(*raw);
}

void SceneObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it == components_.end() || c == transform_) return;
  // OnDisable comes before OnDestroy, and each runs only if its counterpart did, so a component
  // that was never activated gets neither.
  if (c->live_) DeactivateComponent(*c);
  if (c->created_) c->OnDestroy();
  components_.erase(it);
  NoteStructureChange();
}

void SceneObject::ActivateComponent(Component& c) {
  if (c.destroying_) return;
  if (!c.created_) {
    // Set before the callback, so activation re-entered from OnCreate cannot run it twice.
    // OnCreate runs for a disabled component too; only OnEnable waits.
    c.created_ = true;
    c.OnCreate();
  }
  // Activity is tested here, after OnCreate, because that callback may have switched the object
  // off.
  if (c.enabled_ && !c.live_ && activeInHierarchy() && !c.destroying_) {
    c.live_ = true;
    Engine::Get().ComponentBecameLive(c);
    c.OnEnable();
  }
}

void SceneObject::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  Engine::Get().ComponentLeftLive(c);
  c.OnDisable();
}

void SceneObject::Propagate(bool nowActive) {
  if (nowActive) {
    // Indexing: OnCreate may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!activeInHierarchy()) return;  // a callback switched us off again
      ActivateComponent(*components_[i]);
    }
    for (size_t i = 0; i < transform_->children().size(); ++i) {
      SceneObject& child = transform_->children()[i]->gameObject();
      // A child that is off by its own flag is unaffected by its parent, so its whole subtree is
      // skipped; an unborn one waits for Awaken.
      if (child.activeSelf_ && child.born_) child.Propagate(true);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      DeactivateComponent(c);
      // Routines are stopped even for a behaviour that was not live.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) Engine::Get().scheduler().StopOwner(*b);
    }
    for (size_t i = 0; i < transform_->children().size(); ++i) {
      SceneObject& child = transform_->children()[i]->gameObject();
      if (child.activeSelf_ && child.born_) child.Propagate(false);
    }
  }
}

void SceneObject::SetScene(Scene* s) {
  if (scene_ == s) return;
  // Ownership passes straight from the old scene to the new one. The children follow below, so a
  // subtree stays within one scene.
  if (scene_ && s) s->Adopt(scene_->Release(this));
  scene_ = s;
  for (Transform* c : transform_->children()) c->gameObject().SetScene(s);
}

bool SceneObject::SendMessage(std::string_view operation) {
  bool any = false;
  // CallOperation stands to the left of ||, so later behaviours are still called after one has
  // returned true.
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()))
      any = b->CallOperation(operation) || any;
  return any;
}

void SceneObject::DeliverTriggerEnter(Collider& other) {
  if (!activeInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()))
      if (b->live_) b->OnTriggerEnter(other);
}

void SceneObject::DeliverTriggerLeave(Collider& other) {
  if (!activeInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()))
      if (b->live_) b->OnTriggerLeave(other);
}

void Awaken(SceneObject& root) {
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // The whole tree is marked before any callback runs, since Propagate skips unborn children.
    // Inactive objects are marked too, so a later SetActive can wake them.
    o->born_ = true;
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  if (root.activeInHierarchy()) root.Propagate(true);
}

}  // namespace rt
