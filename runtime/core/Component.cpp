/*
 * Ties a component to its owning scene object and gives behaviours timed work and named
 * operations. Switching a component on or off goes through the owner, while routines and delayed
 * calls go to the engine's scheduler together with the behaviour that started them. That lets the
 * destructor and the stop and cancel calls address one behaviour's work. Operations stay in the
 * behaviour's own list.
 */
#include "core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "core/SceneObject.h"
#include "loop/Engine.h"

namespace rt {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without a born, active owner the change ends with the stored flag, and the owner is not
  // called.
  if (!owner_ || !owner_->born() || destroying_ || !owner_->activeInHierarchy()) return;
  if (on) {
    owner_->ActivateComponent(*this);
  } else if (live_) {
    owner_->DeactivateComponent(*this);
  }
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  auto pos = full.rfind("::");
  return pos == std::string::npos ? full : full.substr(pos + 2);
}

Behaviour::~Behaviour() {
  Engine::Get().scheduler().StopOwner(*this);
  Engine::Get().scheduler().CancelInvokes(*this);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  // Inactive objects cannot start routines, as a player would expect nothing to run there.
  if (!gameObject().activeInHierarchy()) return 0;
  return Engine::Get().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { Engine::Get().scheduler().Stop(id); }
void Behaviour::StopAllRoutines() { Engine::Get().scheduler().StopOwner(*this); }

void Behaviour::Invoke(std::function<void()> fn, float delay) {
  Engine& e = Engine::Get();
  // The due time is absolute: at time 12.5 a delay of 0.25 gives 12.75.
  e.scheduler().Invoke(*this, std::move(fn), e.time().time + static_cast<double>(delay));
}

void Behaviour::CancelInvokes() { Engine::Get().scheduler().CancelInvokes(*this); }

void Behaviour::RegisterOperation(std::string opName, std::function<void()> fn) {
  for (auto& op : ops_)
    if (op.name == opName) { op.fn = std::move(fn); return; }
  ops_.push_back({std::move(opName), std::move(fn)});
}

bool Behaviour::CallOperation(std::string_view opName) {
  for (auto& op : ops_)
    if (op.name == opName) {
      // Registering from inside the call changes ops_, so the copy keeps the running function
      // alive, and op is not touched afterwards.
      auto fn = op.fn;  // the operation may re-register itself
      fn();
      return true;
    }
  return false;
}

bool Behaviour::HasOperation(std::string_view opName) const {
  for (auto& op : ops_)
    if (op.name == opName) return true;
  return false;
}

}  // namespace rt
