/*
 * Keeps an active and a persistent scene, and replaces the active one with scenes made by
 * registered builders. LoadImmediate builds and switches in one call. LoadAsync only records a
 * request, which AdvanceLoads counts down and builds and FinishSwitch then puts in place. Both
 * routes end in SwitchTo, which leaves the persistent scene alone.
 */
#include "scene/SceneManager.h"

#include <string>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "loop/Engine.h"

namespace rt {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>(-1, "empty")), persistent_(std::make_unique<Scene>(-2, "kept alive")) {
  active_->SetLive(true);
  persistent_->SetLive(true);
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int index, std::string name, Builder build) {
  for (auto& d : defs_)
    if (d.index == index) { d.name = std::move(name); d.build = std::move(build); return; }
  defs_.push_back({index, std::move(name), std::move(build)});
}

bool SceneManager::Has(int index) const { return Find(index) != nullptr; }
void SceneManager::ClearRegistrations() {
  defs_.clear();
  switchObserver_ = nullptr;
}

const SceneManager::Def* SceneManager::Find(int index) const {
  for (auto& d : defs_)
    if (d.index == index) return &d;
  return nullptr;
}

std::unique_ptr<Scene> SceneManager::Build(const Def& def) {
  auto scene = std::make_unique<Scene>(def.index, def.name);
  // While the builder runs, creationTarget() returns this scene, so new objects land here and not
  // in the active one.
  building_ = scene.get();
  if (def.build) def.build(*scene);
  building_ = nullptr;
  return scene;
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next) {
  // Old objects go first, so a kept-alive manager's duplicate in the new
  // scene finds the survivor when it is created.
  std::vector<SceneObject*> roots;
  active_->Roots(roots);
  for (SceneObject* r : roots) Engine::Get().DestroyImmediate(r);
  active_ = std::move(next);
  SceneObject::NoteStructureChange();
  active_->SetLive(true);
  Log::Line(LogKind::Scene, std::to_string(active_->index()));
  if (switchObserver_) switchObserver_(active_->index());
  roots.clear();
  active_->Roots(roots);
  // Waking one root may destroy or wake another, so each is held as a Ref and tested just before
  // its turn.
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (r && !r->born()) Awaken(*r);
}

bool SceneManager::LoadImmediate(int index) {
  const Def* def = Find(index);
  if (!def) {
    Log::Error("no scene with index " + std::to_string(index));
    return false;
  }
  pending_.reset();
  loaded_.reset();
  SwitchTo(Build(*def));
  return true;
}

std::shared_ptr<LoadOperation> SceneManager::LoadAsync(int index) {
  auto op = std::make_shared<LoadOperation>();
  op->sceneIndex = index;
  if (!Find(index)) {
    Log::Error("no scene with index " + std::to_string(index));
    op->isDone = true;
    return op;
  }
  if (pending_) pending_->isDone = true;  // superseded
  // A scene already built for the older request must go too, or AdvanceLoads would return early
  // and FinishSwitch would show it for the new request.
  loaded_.reset();
  pending_ = op;
  pendingFrames_ = 0;
  return op;
}

void SceneManager::AdvanceLoads() {
  if (!pending_ || loaded_) return;
  ++pendingFrames_;
  // With loadFrames_ at 3, the first two calls report 0.3 and 0.6; the third builds the scene and
  // reports 0.9.
  if (pendingFrames_ < loadFrames_) {
    pending_->progress = 0.9f * static_cast<float>(pendingFrames_) / static_cast<float>(loadFrames_);
    return;
  }
  const Def* def = Find(pending_->sceneIndex);
  loaded_ = Build(*def);
  pending_->progress = 0.9f;
}

void SceneManager::FinishSwitch() {
  if (!pending_ || !loaded_ || !pending_->allowSceneActivation) return;
  // Cleared before the switch, so that a LoadAsync made while the new objects wake is kept as the
  // next request; op keeps this one alive to be marked done.
  auto op = pending_;
  pending_.reset();
  SwitchTo(std::move(loaded_));
  op->progress = 1.0f;
  op->isDone = true;
}

void SceneManager::DontDestroyOnLoad(SceneObject* obj) {
  if (!obj) return;
  // The root is what moves, because a switch destroys the active scene by its roots.
  SceneObject* root = &obj->transform().root()->gameObject();
  if (root->scene() == persistent_.get()) return;
  root->SetScene(persistent_.get());
}

void SceneManager::DestroyAll() {
  pending_.reset();
  loaded_.reset();
  for (Scene* s : {active_.get(), persistent_.get()}) {
    std::vector<SceneObject*> roots;
    s->Roots(roots);
    for (SceneObject* r : roots) Engine::Get().DestroyImmediate(r);
  }
  active_ = std::make_unique<Scene>(-1, "empty");
  SceneObject::NoteStructureChange();
  active_->SetLive(true);
}

}  // namespace rt
