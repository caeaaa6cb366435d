/*
 * Projects world points to pixels and turns pixels back into rays. Both directions share the same
 * clamped field of view and aspect, so a ray through the projection of a point in front of the
 * camera leads back to that point. The shorter overloads fill in the main camera's pose and the
 * current screen size.
 */
#include "camera/Projection.h"

#include <cmath>

#include "camera/CameraBrain.h"
#include "math/MathUtil.h"
#include "ui/Screen.h"

namespace rt {
namespace {

float Aspect(Vec2 screen) { return screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f; }
float TanHalfFov(const CameraPose& p) {
  // Keeps the tangent above zero and finite; it would vanish at 0 degrees and blow up towards 180.
  const float fov = Clamp(p.fieldOfView, 1.0f, 179.0f);
  return std::tan(fov * 0.5f * kDeg2Rad);
}

}  // namespace

Vec3 WorldToScreen(const CameraPose& pose, Vec3 world, Vec2 screenSize) {
  const Vec3 local = pose.rotation.Inverse() * (world - pose.position);
  float z = local.z;
  const float depth = z;
  // A point level with the camera would divide by zero. Only the divisor is nudged; the returned
  // depth stays exact.
  if (std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;
  const float t = TanHalfFov(pose);
  const float nx = local.x / (z * t * Aspect(screenSize));
  const float ny = local.y / (z * t);
  return {(nx * 0.5f + 0.5f) * screenSize.x, (ny * 0.5f + 0.5f) * screenSize.y, depth};
}

Ray ScreenPointToRay(const CameraPose& pose, Vec2 screenPoint, Vec2 screenSize) {
  const float t = TanHalfFov(pose);
  // Maps pixels to -1..1 across the screen: x = 1440 of 1920 gives 0.5. An empty screen aims at
  // the centre.
  const float nx = screenSize.x > 0 ? screenPoint.x / screenSize.x * 2.0f - 1.0f : 0.0f;
  const float ny = screenSize.y > 0 ? screenPoint.y / screenSize.y * 2.0f - 1.0f : 0.0f;
  const Vec3 local{nx * t * Aspect(screenSize), ny * t, 1.0f};
  return {pose.position, (pose.rotation * local).Normalized()};
}

CameraPose MainCameraPose() {
  if (CameraBrain* b = CameraBrain::Main()) return b->pose();
  return {};
}

Vec3 WorldToScreen(Vec3 world, Vec2 screenSize) { return WorldToScreen(MainCameraPose(), world, screenSize); }
Vec3 WorldToScreen(Vec3 world) { return WorldToScreen(world, Screen::Size()); }
Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) {
  return ScreenPointToRay(MainCameraPose(), screenPoint, screenSize);
}
Ray ScreenPointToRay(Vec2 screenPoint) { return ScreenPointToRay(screenPoint, Screen::Size()); }

}  // namespace rt
