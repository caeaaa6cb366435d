/*
 * Advance moves the current state's clock, fires the events it passed, then either carries on a
 * running blend or looks for a transition, and finally turns root speed into motion. State time is
 * normalized: 1 is one full pass, whatever the clip's length. Setters only write params_, which
 * the next Advance reads. Conditions, blends and speed factors address params_ by index, so the
 * declared parameters must stay at its front in the controller's order. Event handlers can change
 * the state or the controller in mid-step, which is why Advance checks again after firing.
 */
#include "anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimatorRegistry.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "math/MathUtil.h"
#include "physics/RigidBody.h"

namespace rt {
namespace {

// One sink serves all animators. As a function-local static it is built on first use, whatever the
// order of static initialisation.
Animator::RootMotionSink& Sink() {
  static Animator::RootMotionSink sink;
  return sink;
}

// The name getters return references, so their empty answer needs a string that outlives the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// Flooring keeps the result in 0 to 1 for negative input too: -0.25 gives 0.75.
float Fraction(float n) { return n - std::floor(n); }

}  // namespace

void Animator::SetRootMotionSink(RootMotionSink sink) { Sink() = std::move(sink); }

// --- Controller and parameters

void Animator::SetController(std::string_view controllerName) { SetController(anim::LoadController(controllerName)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Reads controller_, so the new controller has to be in place already.
  ResetParameters();
  current_ = {};
  next_ = -1;
  deltaPosition = {};
  rootVelocity_ = 0;
  warned_.clear();
  if (!controller_) return;
  current_.state = controller_->defaultState;
  warned_.assign(controller_->events.size(), false);
}

void Animator::ResetParameters() {
  // Declared parameters take the controller's indices; values set before the
  // controller arrived are kept.
  std::vector<Param> old;
  old.swap(params_);
  if (controller_) {
    for (const AnimParamDef& d : controller_->parameters) {
      // Name, type and default come from the controller. A trigger set early is not carried over
      // and starts at its default.
      Param p{d.name, d.type, d.defaultValue};
      for (const Param& o : old)
        if (o.name == d.name && d.type != AnimParamType::Trigger) p.value = o.value;
      params_.push_back(std::move(p));
    }
  }
  // Undeclared parameters go behind the declared ones, which keeps the controller's indices right.
  for (Param& o : old)
    if (!Find(o.name)) params_.push_back(std::move(o));
}

Animator::Param* Animator::Find(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

// An existing parameter keeps its type whichever setter is used. The reference holds only until
// params_ next grows.
Animator::Param& Animator::Touch(std::string_view name, AnimParamType type) {
  if (Param* p = Find(name)) return *p;
  params_.push_back({std::string(name), type, 0.0f});
  return params_.back();
}

void Animator::SetFloat(std::string_view name, float value) { Touch(name, AnimParamType::Float).value = value; }
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name);
  return p ? p->value : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) { Touch(name, AnimParamType::Bool).value = value ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name);
  return p && p->value != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  // All kinds share one float: bools and triggers are 0 or 1, and integers are rounded back on
  // reading.
  Touch(name, AnimParamType::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = Find(name);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetTrigger(std::string_view name) { Touch(name, AnimParamType::Trigger).value = 1.0f; }
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = Find(name)) p->value = 0.0f;
}
bool Animator::GetTrigger(std::string_view name) const { return GetBool(name); }
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

// --- State timing

void Animator::BlendWeights(const AnimState& s, int& a, int& b, float& t) const {
  // Thresholds must ascend. With 0, 2, 6 and x = 3 the result is a = 1, b = 2, t = 0.25; outside
  // the range both indices name the end clip. The first segment whose upper end reaches x has its
  // lower end below x, so the division never meets a zero width.
  a = b = 0;
  t = 0;
  const int n = static_cast<int>(s.blend.size());
  if (n <= 1) return;
  const float x = params_[static_cast<size_t>(s.blendParam)].value;
  if (x <= s.blend.front().threshold) return;
  if (x >= s.blend.back().threshold) { a = b = n - 1; return; }
  for (int i = 0; i + 1 < n; ++i) {
    const float lo = s.blend[static_cast<size_t>(i)].threshold, hi = s.blend[static_cast<size_t>(i + 1)].threshold;
    if (x <= hi) {
      a = i;
      b = i + 1;
      t = (x - lo) / (hi - lo);
      return;
    }
  }
}

float Animator::StateLength(const AnimState& s) const {
  if (!s.IsBlend()) return s.length;
  int a, b;
  float t;
  BlendWeights(s, a, b, t);
  // Lengths of 1 and 2 seconds at t = 0.25 give 1.25. Both clips share one normalized clock, which
  // keeps their strides in step.
  return LerpUnclamped(s.blend[static_cast<size_t>(a)].length, s.blend[static_cast<size_t>(b)].length, t);
}

float Animator::StateRate(const AnimState& s) const {
  float r = speed * s.speed;
  if (s.speedParam >= 0) r *= params_[static_cast<size_t>(s.speedParam)].value;
  return std::isfinite(r) ? r : 0.0f;  // a bad factor stops the clip rather than poisoning its time
}

float Animator::StateRootSpeed(const AnimState& s) const {
  float v = s.rootSpeed;
  if (s.IsBlend()) {
    int a, b;
    float t;
    BlendWeights(s, a, b, t);
    v = LerpUnclamped(s.blend[static_cast<size_t>(a)].rootSpeed, s.blend[static_cast<size_t>(b)].rootSpeed, t);
  }
  // Root speed follows the playback rate: 1.5 m/s at rate 2 moves the body at 3 m/s.
  return v * StateRate(s);
}

int Animator::DominantClip(const AnimState& s) const {
  if (!s.IsBlend()) return -1;
  int a, b;
  float t;
  BlendWeights(s, a, b, t);
  // An even mix counts as the lower clip, so one clip alone supplies the events.
  return t > 0.5f ? b : a;
}

float Animator::ClipTimeOf(const AnimState& s, float normalized, float length) const {
  // A looping state at 2.25 in a 2 second clip reads 0.5 seconds; a state that does not loop holds
  // its last frame.
  const float n = s.loop ? Fraction(normalized) : std::min(normalized, 1.0f);
  return std::max(0.0f, n) * length;
}

// --- Transitions

bool Animator::ConditionsHold(const AnimTransition& tr) const {
  // All conditions must hold, and a transition without conditions passes.
  for (const AnimCondition& c : tr.conditions) {
    const float v = params_[static_cast<size_t>(c.param)].value;
    bool ok = false;
    switch (c.op) {
      case AnimConditionOp::Greater: ok = v > c.value; break;
      case AnimConditionOp::Less: ok = v < c.value; break;
      case AnimConditionOp::Equals: ok = v == c.value; break;
      case AnimConditionOp::NotEqual: ok = v != c.value; break;
      case AnimConditionOp::True:
      case AnimConditionOp::Trigger: ok = v != 0.0f; break;
      case AnimConditionOp::False: ok = v == 0.0f; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimTransition& tr, float prevN, float nowN) const {
  const AnimState& s = controller_->states[static_cast<size_t>(current_.state)];
  const float e = tr.exitTime;
  // Here the total time is compared, so once reached the exit time stays reached while the state
  // plays on.
  if (!s.loop || e >= 1.0f) return nowN >= e;
  // Looping: once per loop, as the fraction passes the exit time.
  auto passes = [e](float n) { return n < e ? -1.0f : std::floor(n - e); };
  // With e = 0.8, a step from 1.7 to 1.9 raises the count from 0 to 1 and passes. It is true only
  // in the step that crosses the point, so the other conditions must hold in that same step.
  return passes(nowN) > passes(prevN);
}

bool Animator::TryTransitions(float prevN) {
  // List order is priority: the first transition that qualifies wins, and at most one starts per
  // call. A negative from stands for any state.
  for (const AnimTransition& tr : controller_->transitions) {
    if (tr.from >= 0 && tr.from != current_.state) continue;
    if (tr.from < 0 && tr.to == current_.state && !tr.canTransitionToSelf) continue;
    if (tr.hasExitTime && !ExitTimeReached(tr, prevN, current_.normalized)) continue;
    if (!ConditionsHold(tr)) continue;
    // The transition that fires uses up its triggers; others keep theirs.
    for (const AnimCondition& c : tr.conditions)
      if (c.op == AnimConditionOp::Trigger) params_[static_cast<size_t>(c.param)].value = 0.0f;
    StartTransition(tr.to, tr.duration, tr.offset);
    return true;
  }
  return false;
}

// A blend leaves current_ playing as the outgoing state until Advance completes it. Starting
// another during a blend replaces the target and restarts the progress. Only positive durations
// are stored here, so Advance can divide by transitionDuration_.
void Animator::StartTransition(int to, float duration, float offset) {
  if (duration <= 0.0f) {
    current_ = {to, offset};
    next_ = -1;
    return;
  }
  next_ = to;
  nextNormalized_ = offset;
  transitionElapsed_ = 0;
  transitionDuration_ = duration;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return false;
  const int i = controller_->FindState(stateName);
  if (i < 0) return false;
  current_ = {i, normalizedTime};
  // Drops a running blend, which would otherwise pull the animator on to its old target.
  next_ = -1;
  return true;
}

bool Animator::CrossFade(std::string_view stateName, float duration) {
  if (!controller_) return false;
  const int i = controller_->FindState(stateName);
  if (i < 0) return false;
  StartTransition(i, duration, 0.0f);
  return true;
}

// --- Events

void Animator::FireEvents(int state, float fromN, float toN) {
  // Stopped or backward playback fires no events.
  if (!(toN > fromN)) return;
  const AnimState& s = controller_->states[static_cast<size_t>(state)];
  const int dominant = DominantClip(s);
  const auto& events = controller_->events;
  for (size_t i = 0; i < events.size(); ++i) {
    const AnimEvent& e = events[i];
    if (e.state != state) continue;
    // In a blend only the dominant clip's events count, so two mixed walk clips do not both report
    // a step.
    if (e.clip >= 0 && e.clip != dominant) continue;
    const float length = e.clip >= 0 ? s.blend[static_cast<size_t>(e.clip)].length : s.length;
    const float at = e.time / length;  // normalized place within a loop
    if (!s.loop) {
      // The range includes its start but not its end, so an event lying exactly between two steps
      // fires once, in the later one.
      if (fromN <= at && at < toN) Deliver(e.operation, i);
      continue;
    }
    // Once per loop passed; a huge step fires a few loops at most.
    const float first = std::max(0.0f, std::ceil(fromN - at));
    for (int k = 0; k < 4; ++k) {
      const float pos = first + static_cast<float>(k) + at;
      if (pos >= toN) break;
      if (pos >= fromN) Deliver(e.operation, i);
      // The handler may have cleared the controller. The references s and events outlive that only
      // because Advance holds its own copy of the pointer.
      if (!controller_) return;
    }
  }
}

void Animator::Deliver(const std::string& operation, size_t eventIndex) {
  bool handled = gameObject().SendMessage(operation);
  // The nearest parent that handles the operation ends the climb.
  if (!handled && eventsToParents)
    for (SceneObject* p = gameObject().parentObject(); p && !handled; p = p->parentObject())
      handled = p->SendMessage(operation);
  // One warning per event until another controller is set, so a looping clip does not fill the
  // log.
  if (!handled && eventIndex < warned_.size() && !warned_[eventIndex]) {
    warned_[eventIndex] = true;
    Log::Warn(gameObject().name + ": animation event \"" + operation + "\" has no receiver");
  }
}

// --- Frame update

void Animator::Advance(float dt) {
  // Cleared first so that an early return leaves no motion from the previous step.
  deltaPosition = {};
  rootVelocity_ = 0;
  if (!controller_ || controller_->states.empty()) return;
  auto controller = controller_;  // an event may swap the controller
  const AnimState* cur = &controller->states[static_cast<size_t>(current_.state)];
  const float prevN = current_.normalized;
  current_.normalized += dt * StateRate(*cur) / StateLength(*cur);
  const int curState = current_.state;
  FireEvents(curState, prevN, current_.normalized);
  // cur and the state indices belong to the old controller, so the step ends here without motion.
  if (controller_ != controller) return;
  float root = StateRootSpeed(*cur);

  if (next_ >= 0) {
    const AnimState& nx = controller->states[static_cast<size_t>(next_)];
    const float prevNext = nextNormalized_;
    nextNormalized_ += dt * StateRate(nx) / StateLength(nx);
    FireEvents(next_, prevNext, nextNormalized_);
    // A handler of the incoming state may have called Play, which cancels the blend.
    if (controller_ != controller || next_ < 0) return;
    // The blend clock follows the animator's speed but not the states' own: 0.2 seconds at speed 2
    // is over in 0.1.
    transitionElapsed_ += dt * speed;
    const float w = Clamp01(transitionElapsed_ / transitionDuration_);
    root = LerpUnclamped(root, StateRootSpeed(nx), w);
    if (transitionElapsed_ >= transitionDuration_) {
      // The incoming state keeps the time it gathered during the blend, so its clip does not jump.
      current_ = {next_, nextNormalized_};
      next_ = -1;
    }
  } else {
    // Reached only outside a blend, so triggers set during one stay pending until a later step.
    TryTransitions(prevN);
  }

  rootVelocity_ = root;
  deltaPosition = transform().forward() * (root * dt);
  if (applyRootMotion) ApplyRootMotion(dt);
}

void Animator::ApplyRootMotion(float dt) {
  // A sink that returns false leaves the motion to the code below.
  if (Sink() && Sink()(*this, deltaPosition, dt)) return;
  // A simulated body is driven by its velocity, so gravity and contacts
  // still act on it; anything else is moved outright.
  RigidBody* body = gameObject().GetComponent<RigidBody>();
  if (body && body->enabled() && !body->isKinematic()) {
    // No velocity can be derived from a zero step, so the body keeps the one it has.
    if (dt <= 0) return;
    const Vec3 v = body->velocity();
    // A delta of 0.05 over 0.02 seconds becomes 2.5 m/s. It is written even when zero, so a body
    // stops once its state has no root speed.
    body->SetVelocity({deltaPosition.x / dt, v.y, deltaPosition.z / dt});
    return;
  }
  if (deltaPosition == Vec3{}) return;
  transform().SetPosition(transform().position() + deltaPosition);
}

// --- Reading

const std::string& Animator::currentState() const {
  if (!controller_ || current_.state < 0) return Empty();
  return controller_->states[static_cast<size_t>(current_.state)].name;
}

const std::string& Animator::nextState() const {
  if (!controller_ || next_ < 0) return Empty();
  return controller_->states[static_cast<size_t>(next_)].name;
}

float Animator::normalizedTime() const { return current_.normalized; }

float Animator::clipTime() const {
  if (!controller_ || current_.state < 0) return 0.0f;
  const AnimState& s = controller_->states[static_cast<size_t>(current_.state)];
  return ClipTimeOf(s, current_.normalized, StateLength(s));
}

// Gives 0 outside a blend.
float Animator::transitionProgress() const {
  if (next_ < 0 || transitionDuration_ <= 0) return 0.0f;
  return Clamp01(transitionElapsed_ / transitionDuration_);
}

// The clip pointers refer to strings inside the controller and are valid only as long as it lives.
// With w = 0.25 and an outgoing state mixed half and half, the weights are 0.375, 0.375 and 0.25.
void Animator::GetClipWeights(std::vector<ClipWeight>& out) const {
  out.clear();
  if (!controller_ || current_.state < 0) return;
  auto add = [&](int state, float normalized, float weight) {
    if (weight <= 0.0f) return;
    const AnimState& s = controller_->states[static_cast<size_t>(state)];
    if (!s.IsBlend()) {
      out.push_back({&s.clip, ClipTimeOf(s, normalized, s.length), weight});
      return;
    }
    int a, b;
    float t;
    BlendWeights(s, a, b, t);
    const BlendEntry& ea = s.blend[static_cast<size_t>(a)];
    const BlendEntry& eb = s.blend[static_cast<size_t>(b)];
    // At an end of the blend range a equals b, and that one clip takes the full weight instead of
    // being listed twice.
    if (a == b || t < 1.0f) out.push_back({&ea.clip, ClipTimeOf(s, normalized, ea.length), weight * (a == b ? 1.0f : 1.0f - t)});
    if (a != b && t > 0.0f) out.push_back({&eb.clip, ClipTimeOf(s, normalized, eb.length), weight * t});
  };
  const float w = next_ >= 0 ? transitionProgress() : 0.0f;
  add(current_.state, current_.normalized, 1.0f - w);
  if (next_ >= 0) add(next_, nextNormalized_, w);
}

// --- Lifecycle and dump

void Animator::OnEnable() { anim::detail::Register(this); }

void Animator::OnDisable() {
  anim::detail::Unregister(this);
  // A switched-off object comes back from the start: a pooled creature reused
  // after its burrow or death clip must not keep that pose.
  Rewind();
}

// Entries are reset but not removed, so the indices stay valid; undeclared parameters go to 0.
// Values set before a switch-off are lost and have to be set again afterwards.
void Animator::Rewind() {
  for (Param& p : params_) {
    p.value = 0.0f;
    if (controller_)
      for (const AnimParamDef& d : controller_->parameters)
        if (d.name == p.name) p.value = d.type == AnimParamType::Trigger ? 0.0f : d.defaultValue;
  }
  current_ = {};
  // Without a controller the state stays -1, which the getters answer with empty or zero results.
  if (controller_) current_.state = controller_->defaultState;
  next_ = -1;
  nextNormalized_ = 0;
  transitionElapsed_ = transitionDuration_ = 0;
  deltaPosition = {};
  rootVelocity_ = 0;
}
void Animator::OnDestroy() { anim::detail::Unregister(this); }

void Animator::Describe(Json& out) const {
  if (controller_) out["controller"] = controller_->name;
  out["state"] = currentState();
  out["normalizedTime"] = current_.normalized;
  out["clipTime"] = clipTime();
  if (next_ >= 0) {
    out["nextState"] = nextState();
    out["transition"] = transitionProgress();
  }
  out["speed"] = speed;
  out["applyRootMotion"] = applyRootMotion;
  Json params = Json::object();
  for (const Param& p : params_) {
    // The stored value is a float for every kind, so the declared type decides how it is written
    // out.
    switch (p.type) {
      case AnimParamType::Float: params[p.name] = p.value; break;
      case AnimParamType::Int: params[p.name] = static_cast<int>(std::lround(p.value)); break;
      case AnimParamType::Bool:
      case AnimParamType::Trigger: params[p.name] = p.value != 0.0f; break;
    }
  }
  out["parameters"] = std::move(params);
}

}  // namespace rt
