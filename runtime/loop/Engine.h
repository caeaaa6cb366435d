#pragma once
// The process-wide frame loop: time, dispatch of behaviour callbacks,
// routines, deferred destruction and scene switches.
//
// Frame order: pending OnBegin; physics steps (OnPhysicsStep, routines waiting
// for the step, the physics world, trigger contacts); OnFrame; routines
// waiting for the frame or an elapsed wait, delayed calls; systems'
// FrameUpdate; OnLateFrame; systems' LateUpdate; rendering; routines waiting
// for the end of the frame; deferred destruction; the scene switch.
#include <functional>
#include <memory>
#include <vector>

#include "core/Object.h"
#include "loop/Scheduler.h"
#include "loop/System.h"
#include "loop/Time.h"

namespace rt {

class Behaviour;
class Component;
class SceneObject;
class SceneManager;

class Engine {
 public:
  static Engine& Get();
  // Destroys every object and scene and starts from a clean slate (tests,
  // runner start). Systems stay registered.
  static void Reset();

  void Tick(float unscaledDt);

  TimeState& time() { return time_; }
  // Time plus the physics step's carried remainder: what a run resumed at
  // this point needs to step exactly as the original did (replays).
  struct ClockState {
    TimeState time;
    double accumulator = 0;
  };
  ClockState SaveClock() const { return {time_, accumulator_}; }
  void RestoreClock(const ClockState& c);
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return *scenes_; }

  void AddSystem(System* system);
  void RemoveSystem(System* system);
  // Client hook: called after LateUpdate.
  void SetRenderHook(std::function<void()> hook) { render_ = std::move(hook); }

  // Deferred destruction at the end of the frame.
  void Destroy(SceneObject* obj);
  void Destroy(Component* c);
  void DestroyImmediate(SceneObject* obj);
  bool IsDestroyPending(const SceneObject* obj) const;

  // Nesting count of template or scene builds; objects made inside come to
  // life when the outermost build ends.
  bool Building() const { return building_ > 0; }
  void BeginBuild() { ++building_; }
  void EndBuild() { --building_; }

  // Lifecycle plumbing used by SceneObject and Component.
  void ComponentBecameLive(Component& c);
  void ComponentLeftLive(Component& c);
  void QueueBegin(Behaviour& b);
  void NoteBuilt(SceneObject& obj);
  void AwakenBuilt();

  size_t LiveBehaviourCount() const { return liveCount_; }

 private:
  Engine();
  ~Engine();
  void RunBegins();
  void PhysicsSteps();
  void Compact();
  void FlushDestroys();
  template <class F>
  void Dispatch(F&& f);

  TimeState time_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<System*> systems_;
  std::function<void()> render_;
  std::vector<Behaviour*> live_;
  size_t liveCount_ = 0;
  bool liveDirty_ = false;
  int dispatching_ = 0;
  std::vector<Ref<Behaviour>> beginQueue_, beginScratch_;
  std::vector<Ref<SceneObject>> built_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  double accumulator_ = 0;
  int building_ = 0;
};

// Scope that builds objects dormant and brings them to life at its end.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace rt
