#pragma once
// The on-screen thumb controls. They are the only writers of their input
// axes: while a control is not active in the hierarchy its axes read 0, and
// the held input comes back when it is shown again.
#include <string>

#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

// Writes "Horizontal" and "Vertical" (each -1..1, the vector clamped to the
// unit circle).
class Joystick final : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Deflections shorter than this read 0.
  float deadZone = 0.0f;
  // How far the handle travels from the centre, as a fraction of the
  // joystick's half size; used by SetInputFromScreen and for drawing.
  float handleRange = 1.0f;

  // The thumb's deflection, from the client's pointer or the runner.
  void SetInput(Vec2 input);
  // Deflection toward a screen point from the joystick's centre.
  void SetInputFromScreen(Vec2 screenPoint, Vec2 screenSize);
  void Release() { SetInput({}); }
  Vec2 input() const { return input_; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;

 private:
  void Write() const;
  Vec2 input_{};
};

// A screen area whose drag writes "Mouse X" (horizontal look).
class TouchField final : public Component {
 public:
  std::string axis = "Mouse X";

  // This frame's drag, held until changed (the client sets it every frame).
  void SetDrag(float dx);
  float drag() const { return drag_; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;

 private:
  float drag_ = 0.0f;
};

}  // namespace rt
