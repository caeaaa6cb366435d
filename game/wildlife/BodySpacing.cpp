/*
 * Keeps the lion and the living animals from standing inside each other. Late in each frame it
 * gathers their bodies as flat capsules, a segment with a radius, pushes overlapping pairs apart
 * over a few passes, and then measures the worst overlap left. FootprintOf shapes a capsule and
 * FootprintGap compares two; heights are ignored throughout.
 */
#include "wildlife/BodySpacing.h"

#include <algorithm>
#include <cmath>

#include "core/Json.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "lion/CreatureLook.h"
#include "session/GameManager.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyManager.h"

namespace game {

namespace {

constexpr float kLionAhead = 0.09f;  // of the lion's length: its head and mane reach forward
constexpr int kPasses = 2;           // a crowd settles in a couple of passes

rt::Vec3 Flat(rt::Vec3 v) { return {v.x, 0, v.z}; }

// Closest points of two segments on the ground plane (p on the first, q on the second).
void ClosestPoints(rt::Vec3 a0, rt::Vec3 a1, rt::Vec3 b0, rt::Vec3 b1, rt::Vec3& p, rt::Vec3& q) {
  const rt::Vec3 d1 = a1 - a0, d2 = b1 - b0, r = a0 - b0;
  const float a = rt::Dot(d1, d1), e = rt::Dot(d2, d2), f = rt::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-8f && e <= 1e-8f) {
    s = t = 0;
  } else if (a <= 1e-8f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = rt::Dot(d1, r);
    if (e <= 1e-8f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = rt::Dot(d1, d2), denom = a * e - b * b;
      // For parallel segments the denominator is near 0, so s starts at 0 and t is derived from
      // it.
      s = denom > 1e-8f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Once t is clamped to an end of the second segment, s must be solved again for that end.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  p = a0 + d1 * s;
  q = b0 + d2 * t;
}

}  // namespace

Footprint FootprintOf(rt::Vec3 position, rt::Vec3 forward, rt::Vec3 size, float ahead) {
  Footprint f;
  rt::Vec3 fwd = Flat(forward);
  fwd = fwd.SqrLength() > 1e-8f ? fwd.Normalized() : rt::Vec3{0, 0, 1};
  f.radius = std::max(0.15f, size.z * 0.5f);
  // The segment is shortened by the radius so the round ends stay within the length. A size of 2
  // long and 0.6 wide gives radius 0.3 and half 0.84 - 0.3 = 0.54.
  const float half = std::max(0.0f, size.x * 0.42f - f.radius);
  const rt::Vec3 c = Flat(position) + fwd * ahead;
  f.a = c - fwd * half;
  f.b = c + fwd * half;
  return f;
}

// Negative means overlap. The push is a unit vector that moves the first body away from the
// second.
float FootprintGap(const Footprint& a, const Footprint& b, rt::Vec3& push) {
  rt::Vec3 p, q;
  ClosestPoints(a.a, a.b, b.a, b.b, p, q);
  const rt::Vec3 d = p - q;
  const float len = d.Length();
  if (len < 1e-5f) {
    // Centred on each other: part them sideways to the first body.
    const rt::Vec3 along = a.b - a.a;
    const rt::Vec3 side = along.SqrLength() > 1e-8f ? rt::Vec3{along.z, 0, -along.x} : rt::Vec3{1, 0, 0};
    push = side.Normalized();
  } else {
    push = d / len;
  }
  return len - a.radius - b.radius;
}

void BodySpacing::OnLateFrame() {
  bodies_.clear();
  auto add = [this](rt::SceneObject* o, bool movable, float ahead) {
    if (!o || !o->activeInHierarchy()) return;
    const CreatureLook* look = o->GetComponent<CreatureLook>();
    if (!look) return;
    const rt::Transform& t = o->transform();
    bodies_.push_back({o, FootprintOf(t.position(), t.forward(), look->size, ahead * look->size.x), movable});
  };
  if (GameManager::Instance) add(GameManager::Instance->ActivePlayer.get(), false, kLionAhead);
  if (EnemyManager::Instance)
    for (const auto& ref : EnemyManager::Instance->Enemies) {
      rt::SceneObject* o = ref.get();
      const EnemyAI* ai = o ? o->GetComponent<EnemyAI>() : nullptr;
      // Dead animals are left out, so a carcass neither moves nor pushes others.
      if (ai && ai->_currentState != EnemyAI::enemyStates::Die) add(o, true, 0);
    }
  smallestGap = 0;
  for (int pass = 0; pass < kPasses; ++pass)
    for (size_t i = 0; i < bodies_.size(); ++i)
      for (size_t j = i + 1; j < bodies_.size(); ++j) {
        Body& a = bodies_[i];
        Body& b = bodies_[j];
        if (!a.movable && !b.movable) continue;
        rt::Vec3 push;
        const float gap = FootprintGap(a.print, b.print, push);
        if (gap >= 0) continue;
        // Share the move between two animals; the lion stands its ground.
        const float shareA = !a.movable ? 0.0f : !b.movable ? 1.0f : 0.5f;
        // With a gap of -0.4, two animals move 0.2 each in opposite directions; against the lion
        // the animal moves the full 0.4.
        const rt::Vec3 moveA = push * (-gap * shareA), moveB = push * (gap * (1 - shareA));
        for (auto [body, move] : {std::pair<Body*, rt::Vec3>{&a, moveA}, {&b, moveB}}) {
          if (move.SqrLength() <= 0) continue;
          // The footprint moves along with the object, so later pairs and passes see the new
          // place.
          body->print.a += move;
          body->print.b += move;
          rt::Transform& t = body->object->transform();
          t.SetPosition(t.position() + move);
        }
      }
  // Measured afresh, since a push can create a new overlap with a third body. It starts at 0 and
  // only falls, so 0 means that no bodies overlap.
  for (size_t i = 0; i < bodies_.size(); ++i)
    for (size_t j = i + 1; j < bodies_.size(); ++j) {
      rt::Vec3 push;
      smallestGap = std::min(smallestGap, FootprintGap(bodies_[i].print, bodies_[j].print, push));
    }
}

void BodySpacing::Describe(rt::Json& out) const {
  out["bodies"] = bodies_.size();
  out["smallestGap"] = smallestGap;
}

}  // namespace game
