/*
 * Keeps the list of live animators and advances them once a frame through an engine system that
 * the first Register creates. Animators may come and go while the list is being walked, so
 * additions wait for the next frame and removals only null a slot, swept once the walk ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "anim/AnimatorRegistry.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"

namespace rt::anim {
namespace {

struct Registry {
  std::vector<Animator*> live;  // enabling order; null slots while iterating
  // A depth count, not a flag, so a nested pass cannot sweep slots an outer one still indexes.
  int iterating = 0;
  bool dirty = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}

class AnimatorSystem : public System {
 public:
  void FrameUpdate(float dt, float unscaledDt) override {
    Registry& r = Reg();
    ++r.iterating;
    // Animators enabled by an event this frame start next frame.
    const size_t n = r.live.size();
    // Walked by index because Register may grow the vector meanwhile, which would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
      Animator* a = r.live[i];
      if (a) a->Advance(a->unscaledTime ? unscaledDt : dt);
    }
    --r.iterating;
    if (r.dirty && r.iterating == 0) {
      std::erase(r.live, nullptr);
      r.dirty = false;
    }
  }
};

}  // namespace

namespace detail {

void Register(Animator* a) {
  static AnimatorSystem* system = new AnimatorSystem();  // lives to process end, as the engine does
  Engine::Get().AddSystem(system);
  Registry& r = Reg();
  if (std::find(r.live.begin(), r.live.end(), a) == r.live.end()) r.live.push_back(a);
}

void Unregister(Animator* a) {
  Registry& r = Reg();
  auto it = std::find(r.live.begin(), r.live.end(), a);
  if (it == r.live.end()) return;
  if (r.iterating > 0) {
    *it = nullptr;
    r.dirty = true;
  } else {
    r.live.erase(it);
  }
}

}  // namespace detail

void WriteDump(Json& out) {
  out = Json::object();
  for (Animator* a : Reg().live) {
    if (!a) continue;
    std::string key = a->gameObject().name;
    // Repeated names get a number: a second "Door" is written as "Door (2)".
    for (int n = 2; out.contains(key); ++n) key = a->gameObject().name + " (" + std::to_string(n) + ")";
    Json e;
    a->Describe(e);
    out[key] = std::move(e);
  }
}

}  // namespace rt::anim
