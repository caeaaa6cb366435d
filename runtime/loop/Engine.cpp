/*
 * Drives the program one frame at a time: Tick sets the clock, then calls behaviours, scheduler
 * and systems in a fixed order and ends with destruction and clean-up. Behaviours enter live_ when
 * they become live, receive OnBegin from the queue, and are called by Dispatch only after that.
 * Objects built inside a BuildScope wait in built_ until the outermost scope closes. Removal
 * during a frame leaves null slots in live_, and liveIndex_ ties a live behaviour to its slot.
 */
#include "loop/Engine.h"

#include <algorithm>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "scene/SceneManager.h"

namespace rt {

Engine& Engine::Get() {
  static Engine* engine = new Engine();  // lives to process end; avoids exit-order trouble
  return *engine;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>()) {
  live_.reserve(4096);
  beginQueue_.reserve(1024);
  beginScratch_.reserve(1024);
  destroyObjects_.reserve(256);
  destroyComponents_.reserve(64);
  built_.reserve(256);
}

Engine::~Engine() = default;

void Engine::Reset() {
  Engine& e = Get();
  e.scenes_->DestroyAll();
  e.FlushDestroys();
  e.scheduler_.StopAll();
  e.live_.clear();
  e.liveCount_ = 0;
  e.beginQueue_.clear();
  e.built_.clear();
  e.destroyObjects_.clear();
  e.destroyComponents_.clear();
  e.time_ = TimeState{};
  e.accumulator_ = 0;
  e.building_ = 0;
  e.render_ = nullptr;
  e.scheduler_.SetClock(0, 0, 0);
}

void Engine::AddSystem(System* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(System* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// The size is taken once and slots are read by index, since a callback may append to live_ and
// reallocate it. Behaviours that become live during the pass wait for the next one; those that
// leave are skipped as null.
template <class F>
void Engine::Dispatch(F&& f) {
  ++dispatching_;
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = live_[i];
    if (b && b->begun_) f(*b);
  }
  --dispatching_;
}

void Engine::Tick(float unscaledDt) {
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDt;
  // The cap applies before the scale: a 0.5 s frame with a cap of 0.1 and a scale of 2 yields 0.2.
  // Unscaled time is not capped.
  t.deltaTime = t.holds ? 0.0f : std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += unscaledDt;
  scheduler_.SetClock(t.frameCount, t.time, t.unscaledTime);

  scenes_->AdvanceLoads();
  RunBegins();
  PhysicsSteps();
  Dispatch([](Behaviour& b) { b.OnFrame(); });
  scheduler_.RunFrameWaiters(t.frameCount, t.time, t.unscaledTime);
  scheduler_.RunInvokes(t.time);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameUpdate(t.deltaTime, t.unscaledDeltaTime);
  Dispatch([](Behaviour& b) { b.OnLateFrame(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(t.deltaTime, t.unscaledDeltaTime);
  if (render_) render_();
  scheduler_.RunEndOfFrame();
  // Destruction can empty slots in live_, so it comes before Compact, which closes the gaps.
  FlushDestroys();
  Compact();
  scenes_->FinishSwitch();
}

void Engine::RunBegins() {
  // Begins queued by other begins run in the same pass.
  for (int pass = 0; pass < 16 && !beginQueue_.empty(); ++pass) {
    beginScratch_.clear();
    beginScratch_.swap(beginQueue_);
    for (auto& ref : beginScratch_) {
      Behaviour* b = ref.get();
      if (!b) continue;
      b->beginQueued_ = false;
      // A behaviour that is no longer live is dropped here with its flag cleared, so
      // ComponentBecameLive can queue it again.
      if (b->begun_ || !b->live_) continue;
      b->begun_ = true;
      b->OnBegin();
    }
  }
}

void Engine::PhysicsSteps() {
  TimeState& t = time_;
  accumulator_ += t.deltaTime;
  const float fixed = t.fixedDeltaTime;
  if (fixed <= 0) return;
  int steps = 0;
  const float frameDelta = t.deltaTime;
  // Runs whole steps and carries the rest: with steps of 0.02 a frame of 0.05 runs two and keeps
  // 0.01. The small tolerance lets a sum that rounding left just short still count as a step; the
  // slightly negative rest is set to 0 below.
  while (accumulator_ >= fixed - 1e-6 && steps < 8) {
    ++steps;
    t.fixedTime += fixed;
    t.inPhysicsStep = true;
    t.deltaTime = fixed;
    Dispatch([](Behaviour& b) { b.OnPhysicsStep(); });
    scheduler_.RunPhysicsStep();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(fixed);
    t.inPhysicsStep = false;
    t.deltaTime = frameDelta;
    accumulator_ -= fixed;
  }
  if (steps == 8) accumulator_ = 0;  // too far behind: drop the backlog
  if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::ComponentBecameLive(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  b->liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(b);
  ++liveCount_;
  if (!b->begun_) QueueBegin(*b);
}

void Engine::ComponentLeftLive(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b || b->liveIndex_ < 0) return;
  live_[static_cast<size_t>(b->liveIndex_)] = nullptr;
  b->liveIndex_ = -1;
  --liveCount_;
  liveDirty_ = true;
}

void Engine::QueueBegin(Behaviour& b) {
  if (b.beginQueued_) return;
  b.beginQueued_ = true;
  beginQueue_.push_back(&b);
}

// Slides the remaining pointers down in order and updates each liveIndex_. Not done during a
// Dispatch, whose index would then skip entries.
void Engine::Compact() {
  if (!liveDirty_ || dispatching_ > 0) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    live_[w] = live_[r];
    live_[w]->liveIndex_ = static_cast<int>(w);
    ++w;
  }
  live_.resize(w);
  liveDirty_ = false;
}

void Engine::NoteBuilt(SceneObject& obj) { built_.push_back(&obj); }

void Engine::Destroy(SceneObject* obj) {
  if (obj && !obj->destroyed_) destroyObjects_.push_back(obj);
}

void Engine::Destroy(Component* c) {
  if (c && !c->destroying_) destroyComponents_.push_back(c);
}

bool Engine::IsDestroyPending(const SceneObject* obj) const {
  for (auto& r : destroyObjects_)
    if (r.get() == obj) return true;
  return false;
}

void Engine::DestroyImmediate(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  if (obj->born_ && obj->activeInHierarchy()) obj->Propagate(false);
  // Collect the subtree, then tear it down children first.
  std::vector<SceneObject*> all{obj};
  for (size_t i = 0; i < all.size(); ++i)
    for (Transform* c : all[i]->transform().children()) all.push_back(&c->gameObject());
  // Marked before the teardown below, so a destroy request made from OnDestroy for an object of
  // this subtree is ignored.
  for (SceneObject* o : all) o->destroyed_ = true;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    SceneObject* o = *it;
    for (auto& c : o->components_) {
      c->destroying_ = true;
      if (c->live_) o->DeactivateComponent(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        scheduler_.StopOwner(*b);
        scheduler_.CancelInvokes(*b);
      }
      if (c->created_ && c.get() != o->transform_) c->OnDestroy();
    }
  }
  obj->transform().SetParent(nullptr, true);
  // Objects are freed only after the teardown callbacks of the whole subtree have run. The scene
  // gives up ownership through Release, and reset destroys the object.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    SceneObject* o = *it;
    o->transform_->children_.clear();
    o->transform_->parent_ = nullptr;
    Scene* s = o->scene_;
    std::unique_ptr<SceneObject> owned = s ? s->Release(o) : nullptr;
    owned.reset();
  }
}

void Engine::FlushDestroys() {
  // Teardown may queue more work, so the loops recheck the size and up to four passes are made;
  // requests left after that stay queued for the next flush.
  for (int pass = 0; pass < 4 && (!destroyComponents_.empty() || !destroyObjects_.empty()); ++pass) {
    for (size_t i = 0; i < destroyComponents_.size(); ++i) {
      Component* c = destroyComponents_[i].get();
      if (c && c->owner_) c->owner_->RemoveComponent(c);
    }
    destroyComponents_.clear();
    for (size_t i = 0; i < destroyObjects_.size(); ++i) DestroyImmediate(destroyObjects_[i].get());
    destroyObjects_.clear();
  }
}

BuildScope::BuildScope() { Engine::Get().BeginBuild(); }

BuildScope::~BuildScope() {
  Engine& e = Engine::Get();
  // The count drops first, so after the outermost scope Building() is already false while objects
  // awaken.
  e.EndBuild();
  if (e.Building()) return;
  e.AwakenBuilt();
}

}  // namespace rt

namespace rt {

void Engine::AwakenBuilt() {
  // Swap out first: awakening may build more objects.
  std::vector<Ref<SceneObject>> built;
  built.swap(built_);
  for (auto& ref : built) {
    SceneObject* o = ref.get();
    if (!o || o->born() || !o->scene() || !o->scene()->live()) continue;
    // Awakening starts at the highest ancestor in the unbroken unborn chain: if C is met first
    // under unborn B and A, Awaken gets A. Entries already born by the time the loop reaches them
    // are skipped by the test above.
    SceneObject* top = o;
    while (top->parentObject() && !top->parentObject()->born()) top = top->parentObject();
    Awaken(*top);
  }
  if (built_.empty()) {
    built.clear();
    built_.swap(built);  // keep the capacity
  }
}

}  // namespace rt
