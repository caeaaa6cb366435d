// Cameras and animators, seen from the runner.
#include <cmath>

#include "Bridge.h"
#include "anim/Animator.h"
#include "camera/CameraBrain.h"
#include "camera/Projection.h"

namespace sim::bridge {

float CameraYaw() {
  // The main brain's pose is what the screen shows; with no brain it looks along +Z.
  const rt::Vec3 f = rt::MainCameraPose().forward();
  if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0.0f;  // straight down or up
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265358979f;
}

void WriteCamera(rt::Json& out) { rt::camera::WriteDump(out); }

void WriteAnimators(rt::Json& out) { rt::anim::WriteDump(out); }

}  // namespace sim::bridge
