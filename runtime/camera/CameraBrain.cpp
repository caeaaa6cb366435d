/*
 * Chooses which enabled camera to show and eases the view towards it. Each UpdateBrain picks the
 * live camera, starts a blend or cuts if it changed, then mixes the frozen starting pose with the
 * live camera's current pose and writes the result to the brain's transform. Cameras must be
 * updated first, since the brain reads their poses as they stand.
 */
#include "camera/CameraBrain.h"

#include <algorithm>

#include "camera/CameraRegistry.h"
#include "core/SceneObject.h"
#include "math/MathUtil.h"

namespace rt {

CameraBrain* CameraBrain::Main() {
  auto& brains = camera::detail::Brains();
  // The list is in enabling order, so disabling the last brain hands the role back to the one
  // enabled before it.
  return brains.empty() ? nullptr : brains.back();
}

CameraBase* CameraBrain::PickLive() const {
  CameraBase* best = nullptr;
  for (CameraBase* c : camera::detail::Cameras()) {
    if (!c->isActiveAndEnabled() || c->IsManaged()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
      best = c;
  }
  return best;
}

void CameraBrain::BlendFor(const CameraBase* from, const CameraBase* to, BlendStyle& style, float& time) const {
  auto matches = [](const std::string& pattern, const CameraBase* cam) {
    return pattern == "*" || (cam && cam->gameObject().name == pattern);
  };
  // The first match wins, so specific pairs must come before wildcards. A null from, as after a
  // spell with no live camera, matches only "*".
  for (const CustomBlend& b : customBlends) {
    if (matches(b.from, from) && matches(b.to, to)) {
      style = b.style;
      time = b.time;
      return;
    }
  }
  style = defaultBlendStyle;
  time = defaultBlendTime;
}

float CameraBrain::blendProgress() const {
  if (!blending_ || blendTime_ <= 0) return 1.0f;
  return Clamp01(blendElapsed_ / blendTime_);
}

void CameraBrain::UpdateBrain(float dt) {
  CameraBase* live = PickLive();
  CameraBase* prev = live_.get();
  if (live != prev) {
    // Cleared even when no camera is live, so a blend cut short that way does not resume later.
    blending_ = false;
    // Until a camera has been shown there is no view to blend from, so the first one appears at
    // once.
    if (live && hasPose_) {
      BlendFor(prev, live, blendStyle_, blendTime_);
      if (blendTime_ > 0 && blendStyle_ != BlendStyle::Cut) {
        // From wherever the view is now, even halfway through another blend.
        blending_ = true;
        blendFrom_ = pose_;
        blendElapsed_ = 0;
      }
    }
    live_ = live;
  }
  if (!live) return;  // nothing to show: the view stays where it was

  const CameraPose& target = live->pose();
  if (blending_) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendTime_ - 1e-5f) {  // sums of frame times fall short
      blending_ = false;
    } else {
      // The target is read afresh each frame, so the blend tracks a moving camera and ends on it
      // without a jump.
      pose_ = BlendPoses(blendFrom_, target, BlendWeight(blendStyle_, blendElapsed_ / blendTime_));
    }
  }
  if (!blending_) pose_ = target;
  hasPose_ = true;
  transform().SetPositionAndRotation(pose_.position, pose_.rotation);
}

void CameraBrain::OnEnable() {
  camera::detail::EnsureSystem();
  auto& brains = camera::detail::Brains();
  // Erasing first keeps the brain listed once and moves it to the back, where Main() looks.
  std::erase(brains, this);
  brains.push_back(this);
  if (!hasPose_) {
    pose_.position = transform().position();
    pose_.rotation = transform().rotation();
  }
}

void CameraBrain::OnDisable() { std::erase(camera::detail::Brains(), this); }
void CameraBrain::OnDestroy() { std::erase(camera::detail::Brains(), this); }

void CameraBrain::Describe(Json& out) const {
  if (CameraBase* c = live_.get()) out["live"] = c->gameObject().name;
  out["blending"] = blending_;
  if (blending_) out["blendProgress"] = blendProgress();
  out["position"] = {pose_.position.x, pose_.position.y, pose_.position.z};
  const Vec3 e = pose_.rotation.EulerAngles();
  out["rotation"] = {e.x, e.y, e.z};
  out["fieldOfView"] = pose_.fieldOfView;
}

namespace camera {

void WriteDump(Json& out) {
  out = Json::object();
  CameraBrain* brain = CameraBrain::Main();
  if (!brain) return;
  brain->Describe(out);
  if (CameraBase* c = brain->ActiveVirtualCamera()) {
    Json cam;
    c->Describe(cam);
    cam["name"] = c->gameObject().name;
    out["camera"] = std::move(cam);
  }
}

}  // namespace camera
}  // namespace rt
