/*
 * Turns the chosen target into a joystick deflection. Steer stores the choice, and Thumb looks up
 * the lion and the target afresh on every call, so a moving target is followed. A failed lookup
 * gives a zero stick and a single warning, re-armed by the next success or the next Steer.
 */
#include "Autopilot.h"

#include <cmath>
#include <string>

#include "Bridge.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace sim {
namespace {

// The lion: the game's "player" target when it offers one, else the object
// tagged "Player".
bool Lion(rt::Vec3& out) {
  // When a "player" target exists its answer is final; a failed lookup does not fall back to the
  // tag.
  if (rt::Hooks::HasTarget("player")) return rt::Hooks::FindTarget("player", 0, out);
  if (rt::SceneObject* p = rt::FindWithTag("Player")) {
    out = p->transform().position();
    return true;
  }
  return false;
}

}  // namespace

void Autopilot::Steer(SteerKind kind, int index, double x, double z) {
  kind_ = kind;
  index_ = index;
  // The height can stay zero because ThumbToward measures x and z only.
  point_ = {static_cast<float>(x), 0.0f, static_cast<float>(z)};
  warned_ = false;
}

bool Autopilot::Target(rt::Vec3& out) const {
  if (kind_ == SteerKind::Point) {
    out = point_;
    return true;
  }
  return rt::Hooks::FindTarget(SteerKindName(kind_), kind_ == SteerKind::Animal ? index_ : 0, out);
}

void Autopilot::WarnOnce(const char* what) {
  if (warned_) return;
  warned_ = true;
  std::string target = SteerKindName(kind_);
  if (kind_ == SteerKind::Animal) target += " " + std::to_string(index_);
  rt::Log::Warn("steer " + target + ": " + what);
}

rt::Vec2 Autopilot::Thumb() {
  if (kind_ == SteerKind::Off) return {};
  rt::Vec3 from, to;
  if (!Lion(from)) {
    WarnOnce("no lion to steer");
    return {};
  }
  if (!Target(to)) {
    WarnOnce("no such target");
    return {};
  }
  // A target that is lost, found and lost again is reported twice.
  warned_ = false;
  return ThumbToward(from, to, bridge::CameraYaw());
}

rt::Vec2 Autopilot::ThumbToward(rt::Vec3 from, rt::Vec3 to, float yawDeg) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  if (std::sqrt(dx * dx + dz * dz) <= kArriveDistance) return {};
  const float yaw = yawDeg * 3.14159265358979f / 180.0f;
  // With yaw 90, s is 1 and c is 0, so a target 10 m along +X gives (0, 10), normalized to (0, 1):
  // straight ahead.
  const float s = std::sin(yaw), c = std::cos(yaw);
  // Camera right is (cos, 0, -sin), camera forward (sin, 0, cos).
  const rt::Vec2 stick{dx * c - dz * s, dx * s + dz * c};
  return stick.Normalized();
}

}  // namespace sim
