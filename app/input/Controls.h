#pragma once
// Keyboard and gamepad controls turned into what a thumb would do on the
// on-screen controls: a joystick deflection, a look drag, and the names of
// the buttons to click. Pure: no SDL, no widgets.
#include <string>
#include <vector>

#include "math/Vec.h"

namespace app {

enum class Action {
  MoveUp, MoveDown, MoveLeft, MoveRight, LookLeft, LookRight,
  Claw, Fire, Jump, Fly, Hunt, Eat, Pause, Confirm, Fullscreen, Count
};

// What pressing an action asks for, in order of preference: the first name
// whose button can react is clicked. Eat falls back to looking right (the
// same key turns the view when there is nothing to eat).
const std::vector<std::string>& ButtonsFor(Action a);

class Controls {
 public:
  void Press(Action a);
  void Release(Action a);
  bool Held(Action a) const { return held_[static_cast<int>(a)]; }
  void ReleaseAll();

  // Gamepad sticks, -1..1 (y up for the left stick), with a dead zone applied here.
  void SetPadMove(rt::Vec2 v) { padMove_ = v; }
  void SetPadLook(float x) { padLook_ = x; }
  static constexpr float kDeadZone = 0.18f;

  // The joystick deflection from keys and pad (unit circle); `active` when
  // anything is held.
  rt::Vec2 Stick(bool& active) const;
  // "Mouse X" for a frame of dt seconds from keys and pad: 120 degrees a
  // second of turn at full deflection (the camera turns 2 degrees per unit).
  float Look(float dt) const;
  // Actions pressed since the last call, in order.
  std::vector<Action> TakePresses();

 private:
  bool held_[static_cast<int>(Action::Count)] = {};
  std::vector<Action> pressed_;
  rt::Vec2 padMove_{};
  float padLook_ = 0;
};

// Look drag for a mouse or finger moving dx pixels on a screen `width` wide:
// a drag across the whole screen turns the view about 270 degrees.
float DragToLook(float dxPixels, float width);

}  // namespace app
