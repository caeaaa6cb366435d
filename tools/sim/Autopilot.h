#pragma once
// The `steer` thumb: each frame, full deflection of the joystick toward a
// target as seen from the live camera, released within 2 m of it.
#include "Script.h"
#include "math/Vec.h"

namespace sim {

class Autopilot {
 public:
  static constexpr float kArriveDistance = 2.0f;

  void Steer(SteerKind kind, int index, double x, double z);
  bool active() const { return kind_ != SteerKind::Off; }
  // The joystick input for this frame.
  rt::Vec2 Thumb();

  // Camera-relative stick for a move from `from` to `to` with the camera
  // turned `yawDeg` about the vertical axis; zero within kArriveDistance.
  static rt::Vec2 ThumbToward(rt::Vec3 from, rt::Vec3 to, float yawDeg);

 private:
  bool Target(rt::Vec3& out) const;
  void WarnOnce(const char* what);

  SteerKind kind_ = SteerKind::Off;
  int index_ = 0;
  rt::Vec3 point_{};
  bool warned_ = false;
};

}  // namespace sim
