#pragma once
// Plays an animation state machine on an object: parameters in, state and
// clip time out (the client poses meshes from them), events call operations
// registered by the object's behaviours, and root motion moves the body.
//
// Animators are advanced once a frame after the behaviours' OnFrame (and the
// frame's routines), in scaled time unless `unscaledTime`.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimatorController.h"
#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

class Animator : public Component {
 public:
  float speed = 1.0f;            // playback speed
  bool applyRootMotion = false;  // the current state's rootSpeed moves the body
  bool unscaledTime = false;     // keeps playing while the game is paused
  // Events no behaviour on this object handles go up to the parents.
  bool eventsToParents = false;

  // The controller from content (throws ContentError on bad content).
  void SetController(std::string_view controllerName);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. Names the controller does not declare are created on first
  // set and read as 0 / false before that.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // Stays set until a transition that uses it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at a normalized time, with no blend. False if unknown.
  bool Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Blends to a state over `duration` seconds. False if unknown.
  bool CrossFade(std::string_view stateName, float duration);

  // Playing state. During a transition these are of the state being left.
  const std::string& currentState() const;
  bool IsInState(std::string_view stateName) const { return currentState() == stateName; }
  float normalizedTime() const;  // grows past 1 as loops go by
  float clipTime() const;        // seconds into the current loop
  bool IsInTransition() const { return next_ >= 0; }
  const std::string& nextState() const;  // empty when not in a transition
  float transitionProgress() const;       // 0..1

  // Root motion of the last update, in world space; computed whether or not
  // applyRootMotion lets it move the body.
  Vec3 deltaPosition{};
  // Root speed the current state gives now (m/s, after every speed factor).
  float rootVelocity() const { return rootVelocity_; }

  // Root motion moves the body: a non-kinematic rigid body on the object gets
  // the motion as its horizontal velocity (its vertical velocity is kept, so
  // it still falls), anything else has its transform moved. A sink replaces
  // that (return true when handled).
  using RootMotionSink = std::function<bool(Animator& animator, Vec3 delta, float dt)>;
  static void SetRootMotionSink(RootMotionSink sink);

  // Clips and weights the client poses from (weights add up to 1).
  struct ClipWeight {
    const std::string* clip;
    float time;  // seconds into the clip
    float weight;
  };
  void GetClipWeights(std::vector<ClipWeight>& out) const;

  // Advances by dt seconds (the system calls this; tests may too).
  void Advance(float dt);

  // Back to the default state with every parameter at its default; runs when
  // the object or the animator is switched off.
  void Rewind();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Json& out) const override;

 private:
  struct Param {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float value = 0;
  };
  struct Playing {
    int state = -1;
    float normalized = 0;  // loops done plus the fraction of this one
  };

  Param* Find(std::string_view name);
  const Param* Find(std::string_view name) const;
  Param& Touch(std::string_view name, AnimParamType type);
  void ResetParameters();
  float StateLength(const AnimState& s) const;
  float StateRate(const AnimState& s) const;
  float StateRootSpeed(const AnimState& s) const;
  int DominantClip(const AnimState& s) const;
  void BlendWeights(const AnimState& s, int& a, int& b, float& t) const;
  bool ConditionsHold(const AnimTransition& tr) const;
  bool ExitTimeReached(const AnimTransition& tr, float prevNormalized, float nowNormalized) const;
  bool TryTransitions(float prevNormalized);
  void ApplyRootMotion(float dt);
  void StartTransition(int to, float duration, float offset);
  float ClipTimeOf(const AnimState& s, float normalized, float length) const;
  void FireEvents(int state, float fromNormalized, float toNormalized);
  void Deliver(const std::string& operation, size_t eventIndex);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  Playing current_;
  int next_ = -1;
  float nextNormalized_ = 0;
  float transitionElapsed_ = 0;
  float transitionDuration_ = 0;
  float rootVelocity_ = 0;
  std::vector<bool> warned_;  // per event: no receiver reported
};

namespace anim {
// The dump's "animators" section: by object name, state and parameters.
void WriteDump(Json& out);
}  // namespace anim

}  // namespace rt
