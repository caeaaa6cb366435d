#include "camera/VirtualCamera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/SceneObject.h"
#include "physics/Bounds.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

namespace rt {
namespace {

VirtualCamera::ObstacleCast& Cast() {
  static VirtualCamera::ObstacleCast cast;
  return cast;
}

// Scratch of the foliage test, with a thicket's worth of room: made when a
// camera first avoids obstacles (at a level's start), not when the lens first
// meets a bush in play.
std::vector<Collider*>& Touching() {
  static std::vector<Collider*> list = [] {
    std::vector<Collider*> l;
    l.reserve(32);
    return l;
  }();
  return list;
}

std::vector<Bounds>& NearTriggers() {
  static std::vector<Bounds> list = [] {
    std::vector<Bounds> l;
    l.reserve(64);
    return l;
  }();
  return list;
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
  if (hits.capacity() < 16) hits.reserve(16);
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

bool VirtualCamera::Blocked(Vec3 at) const {
  if (!blockingTriggerLayers) return false;
  std::vector<Collider*>& touching = Touching();
  touching.clear();
  Physics::OverlapSphereTriggers(at, cameraRadius, touching, blockingTriggerLayers);
  for (const Collider* c : touching)
    if (c->isTrigger && !OwnedByTarget(&c->transform(), follow.get(), lookAt.get())) return true;
  return false;
}

float VirtualCamera::ClearDistance(Vec3 from, Vec3 to) const {
  const Vec3 span = to - from;
  const float length = span.Length();
  if (length < 1e-4f) return length;
  const Vec3 dir = span / length;
  const Vec3 ref = std::fabs(dir.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  const Vec3 u = Cross(dir, ref).Normalized() * cameraRadius, v = Cross(dir, u.Normalized()) * cameraRadius;
  // The lens is a sphere: the centre line and four lines round its rim.
  float clear = length;
  const ObstacleCast& cast = Cast();
  for (const Vec3 off : {Vec3{}, u, u * -1.0f, v, v * -1.0f}) {
    Vec3 hit;
    const Vec3 a = from + off, b = to + off + dir * cameraRadius;
    const bool blocked = cast ? cast(a, b, hit) : CastPhysics(a, b, hit);
    if (blocked) clear = std::min(clear, Dot(hit - a, dir) - cameraRadius);
  }
  // Foliage the ray does not see: step out until the lens would touch it.
  if (blockingTriggerLayers) {
    // Only steps whose lens meets a trigger's broad box need the real test.
    std::vector<Bounds>& near = NearTriggers();
    const float pad = cameraRadius + 0.05f;
    const Vec3 end = from + dir * clear, r{pad, pad, pad};
    const Vec3 lo{std::min(from.x, end.x), std::min(from.y, end.y), std::min(from.z, end.z)};
    const Vec3 hi{std::max(from.x, end.x), std::max(from.y, end.y), std::max(from.z, end.z)};
    if (Physics::TriggerBounds(Bounds::FromMinMax(lo - r, hi + r), near, blockingTriggerLayers) > 0) {
      const float step = std::max(cameraRadius, 0.4f);
      for (float s = step; s < clear + step * 0.5f; s += step) {
        const Vec3 at = from + dir * std::min(s, clear);
        const Bounds lens{at, r};
        if (std::none_of(near.begin(), near.end(), [&](const Bounds& b) { return b.Intersects(lens); })) continue;
        if (Blocked(at)) {
          clear = std::max(0.0f, s - step);
          break;
        }
      }
    }
  }
  return std::max(0.0f, clear);
}

Vec3 VirtualCamera::Avoid(Vec3 desired, float dt) {
  if (blockingTriggerLayers) {
    Touching();
    NearTriggers();
  }
  const Transform* anchor = lookAt ? lookAt.get() : follow.get();
  if (!anchor) return desired;
  const Vec3 origin = lookAt ? anchor->position() + lookAtOffset : anchor->position();
  Vec3 span = desired - origin;
  const float length = span.Length();
  if (length < 1e-4f) return desired;
  auto swung = [&](float degrees) { return Quat::AngleAxis(degrees, Vec3::Up()) * span; };
  // Each side is cast once a frame, however often the search below asks.
  struct Tried {
    float angle, clear;
  };
  std::array<Tried, 16> tried;
  size_t triedCount = 0;
  auto clearAt = [&](float degrees) {
    for (size_t i = 0; i < triedCount; ++i)
      if (tried[i].angle == degrees) return tried[i].clear;
    const float c = ClearDistance(origin, origin + swung(degrees));
    if (triedCount < tried.size()) tried[triedCount++] = {degrees, c};
    return c;
  };
  if (orbitToClear) {
    // The nearest side round the target with a clear view, swung to smoothly.
    float want = orbitAngle_;
    if (clearAt(want) < length * 0.9f) {
      want = 0;
      for (int k = 0; k <= 6; ++k) {
        bool found = false;
        for (float sign : {1.0f, -1.0f}) {
          const float a = sign * 30.0f * static_cast<float>(k);
          if (clearAt(a) >= length * 0.9f) {
            want = a;
            found = true;
            break;
          }
        }
        if (found) break;
      }
    }
    orbitAngle_ = snap_ || avoidDistance_ < 0 ? want : orbitAngle_ + (want - orbitAngle_) * DampFraction(0.8f, dt);
    span = swung(orbitAngle_);
  }
  const float clear = std::clamp(orbitToClear ? clearAt(orbitAngle_) : ClearDistance(origin, origin + span),
                                 std::min(minimumDistance, length), length);
  // In at once, never inside anything; back out gently.
  if (snap_ || avoidDistance_ < 0 || clear < avoidDistance_)
    avoidDistance_ = clear;
  else
    avoidDistance_ += (clear - avoidDistance_) * DampFraction(avoidRecovery, dt);
  return origin + span * (std::min(avoidDistance_, length) / length);
}

void VirtualCamera::Snap() {
  CameraBase::Snap();
  avoidDistance_ = -1;
}

void VirtualCamera::UpdateCamera(float dt) {
  // A shot that had nothing to frame starts on its target when it gets one,
  // not with a slide from wherever its object stood in the scene.
  const bool hasTarget = follow || lookAt;
  if (hasTarget && !hadTarget_) Snap();
  hadTarget_ = hasTarget;
  Vec3 pos = transform().position();
  Quat rot = transform().rotation();
  if (follow) {
    const Vec3 want = DesiredPosition();
    pos = snap_ ? want : rt::Lerp(pos, want, DampFraction(positionDamping, dt));
  }
  if (avoidObstacles) pos = Avoid(pos, dt);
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
