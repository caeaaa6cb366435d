/*
 * Runs a timeline over the child cameras. Each update moves the children, advances the elapsed
 * time, steps past the holds that have run out, then takes the current child's pose or blends to
 * it from the pose captured at the switch. Indexes count just the active children with an enabled
 * camera, so Child and ChildCount must apply the same filter.
 */
#include "camera/SequenceCamera.h"

#include "core/SceneObject.h"

namespace rt {

CameraBase* SequenceCamera::Child(int i) const {
  int k = 0;
  for (Transform* c : transform().children()) {
    SceneObject& o = c->gameObject();
    if (!o.activeSelf()) continue;
    auto* cam = o.GetComponent<CameraBase>();
    if (!cam || !cam->enabled()) continue;
    if (k++ == i) return cam;
  }
  return nullptr;
}

int SequenceCamera::ChildCount() const {
  int k = 0;
  for (Transform* c : transform().children()) {
    SceneObject& o = c->gameObject();
    auto* cam = o.activeSelf() ? o.GetComponent<CameraBase>() : nullptr;
    if (cam && cam->enabled()) ++k;
  }
  return k;
}

CameraBase* SequenceCamera::currentCamera() const { return current_ >= 0 ? Child(current_) : nullptr; }

const SequenceCamera::Instruction& SequenceCamera::InstructionFor(int i) const {
  if (i >= 0 && i < static_cast<int>(instructions.size())) return instructions[static_cast<size_t>(i)];
  return defaultInstruction;
}

void SequenceCamera::Snap() {
  CameraBase::Snap();
  for (Transform* c : transform().children())
    if (auto* cam = c->gameObject().GetComponent<CameraBase>()) cam->Snap();
}

void SequenceCamera::OnEnable() {
  CameraBase::OnEnable();
  // A negative index makes the next update start at child 0 with the clock at zero, leaving that
  // frame's dt uncounted.
  current_ = -1;
  blendFrom_ = -1;
  elapsed_ = 0;
  segmentStart_ = 0;
}

void SequenceCamera::UpdateCamera(float dt) {
  const int n = ChildCount();
  // Children that are not current move too, so each goes live with its own motion already under
  // way.
  for (int i = 0; i < n; ++i) Child(i)->UpdateCamera(dt);
  if (n == 0) {
    current_ = -1;
    pose_.position = transform().position();
    pose_.rotation = transform().rotation();
    return;
  }
  if (current_ < 0) {
    current_ = 0;
    elapsed_ = 0;
    segmentStart_ = 0;
    blendFrom_ = -1;
  } else {
    elapsed_ += dt;
  }
  if (current_ >= n) current_ = n - 1;  // a child went away

  // Move on past every hold that has run out (a long frame may pass several).
  for (int guard = 0; guard < n + 1; ++guard) {
    // The loop is capped at n + 1 steps, so a looping sequence whose holds are all zero still
    // ends.
    if (current_ == n - 1 && !loop) break;
    const float hold = InstructionFor(current_).hold;
    if (elapsed_ - segmentStart_ < hold - 1e-4f) break;  // sums of frame times fall short
    // This is the view last shown, so a switch in the middle of a blend continues from the mixed
    // pose.
    fromPose_ = pose_;
    // Adding the hold instead of copying elapsed_ carries the overshoot on: with holds of 2 and
    // elapsed_ at 5, child 2 is current with its segment starting at 4.
    segmentStart_ += hold;
    blendFrom_ = current_;
    current_ = (current_ + 1) % n;
  }

  const CameraPose& target = Child(current_)->pose();
  if (blendFrom_ >= 0) {
    const Instruction& in = InstructionFor(current_);
    // Progress counts from the scheduled switch, so 0.5 s into a 2 s blend gives 0.25; a blend of
    // zero finishes at once.
    const float t = in.blend > 0 ? (elapsed_ - segmentStart_) / in.blend : 1.0f;
    if (t >= 1.0f - 1e-5f || in.style == BlendStyle::Cut) {
      blendFrom_ = -1;
    } else {
      pose_ = BlendPoses(fromPose_, target, BlendWeight(in.style, t));
    }
  }
  if (blendFrom_ < 0) pose_ = target;
  snap_ = false;
}

void SequenceCamera::Describe(Json& out) const {
  CameraBase::Describe(out);
  out["current"] = current_;
  if (CameraBase* c = currentCamera()) out["currentCamera"] = c->gameObject().name;
  out["elapsed"] = elapsed_;
  out["blending"] = IsBlending();
}

}  // namespace rt
