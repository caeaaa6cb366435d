#include "camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SceneObject.h"
#include "physics/Physics.h"

namespace rt {
namespace {

VirtualCamera::ObstacleCast& Cast() {
  static VirtualCamera::ObstacleCast cast;
  return cast;
}

// Fraction of the gap to close this frame so that about 99% is closed after
// `seconds`, whatever the frame rate.
float DampFraction(float seconds, float dt) {
  if (seconds <= 0.0f) return 1.0f;
  if (dt <= 0.0f) return 0.0f;
  constexpr float kLn100 = 4.60517f;
  return 1.0f - std::exp(-kLn100 * dt / seconds);
}

Quat Heading(const Quat& q) {
  Vec3 f = q * Vec3::Forward();
  f.y = 0;
  if (f.SqrLength() < 1e-8f) return Quat::Identity();
  return Quat::LookRotation(f.Normalized(), Vec3::Up());
}

}  // namespace

void VirtualCamera::SetObstacleCast(ObstacleCast cast) { Cast() = std::move(cast); }

Vec3 VirtualCamera::DesiredPosition() const {
  const Transform* f = follow.get();
  if (!f) return transform().position();
  const Vec3 target = f->position();
  switch (bindingMode) {
    case BindingMode::WorldSpace: return target + followOffset;
    case BindingMode::LockToTargetWithWorldUp: return target + Heading(f->rotation()) * followOffset;
    case BindingMode::LockToTarget: return target + f->rotation() * followOffset;
  }
  return target + followOffset;
}

namespace {

// Whether the collider's object is in the tree of one of the targets.
bool OwnedByTarget(const Transform* hitT, const Transform* a, const Transform* b) {
  if (!hitT) return false;
  for (const Transform* t : {a, b}) {
    if (!t) continue;
    const Transform* root = t;
    while (root->parent()) root = root->parent();
    if (hitT == root || hitT->IsChildOf(*root)) return true;
  }
  return false;
}

}  // namespace

bool VirtualCamera::CastPhysics(Vec3 from, Vec3 to, Vec3& hit) const {
  static std::vector<RaycastHit> hits;
  const Vec3 span = to - from;
  const float length = span.Length();
  hits.clear();
  Physics::RaycastAll(from, span / length, length, hits, obstacleLayers);
  for (const RaycastHit& h : hits) {
    if (OwnedByTarget(h.transform(), follow.get(), lookAt.get())) continue;
    hit = h.point;
    return true;
  }
  return false;
}

Vec3 VirtualCamera::Avoid(Vec3 desired) const {
  const Transform* anchor = lookAt ? lookAt.get() : follow.get();
  if (!anchor) return desired;
  const Vec3 origin = lookAt ? anchor->position() + lookAtOffset : anchor->position();
  const Vec3 span = desired - origin;
  const float length = span.Length();
  if (length < 1e-4f) return desired;
  Vec3 hit;
  const ObstacleCast& cast = Cast();
  const bool blocked = cast ? cast(origin, desired, hit) : CastPhysics(origin, desired, hit);
  if (!blocked) return desired;
  const float d = std::clamp(Distance(origin, hit) - cameraRadius, std::min(minimumDistance, length), length);
  return origin + span * (d / length);
}

void VirtualCamera::UpdateCamera(float dt) {
  Vec3 pos = transform().position();
  Quat rot = transform().rotation();
  if (follow) {
    const Vec3 want = DesiredPosition();
    pos = snap_ ? want : rt::Lerp(pos, want, DampFraction(positionDamping, dt));
  }
  if (avoidObstacles) pos = Avoid(pos);
  if (const Transform* l = lookAt.get()) {
    const Vec3 dir = l->position() + lookAtOffset - pos;
    if (dir.SqrLength() > 1e-8f) {
      const Quat want = Quat::LookRotation(dir.Normalized(), Vec3::Up());
      rot = snap_ ? want : Slerp(rot, want, DampFraction(aimDamping, dt));
    }
  }
  snap_ = false;
  pose_ = {pos, rot, fieldOfView};
  transform().SetPositionAndRotation(pos, rot);
}

void VirtualCamera::Describe(Json& out) const {
  CameraBase::Describe(out);
  if (const Transform* f = follow.get()) out["follow"] = f->gameObject().name;
  if (const Transform* l = lookAt.get()) out["lookAt"] = l->gameObject().name;
  if (avoidObstacles) out["avoidObstacles"] = true;
}

}  // namespace rt
