#pragma once
// Mouse and fingers on the on-screen controls: each pointer captures what it
// lands on (a button, the joystick, a slider, a field, or the look area) and
// drives it until it lifts. Screen points are pixels, bottom-left origin.
#include <vector>

#include "core/Object.h"
#include "math/Vec.h"

namespace rt {
class Button;
class InputField;
class Joystick;
class Slider;
class Toggle;
}  // namespace rt

namespace app {

class PointerRouter {
 public:
  void Down(int id, rt::Vec2 p, rt::Vec2 screen);
  void Move(int id, rt::Vec2 p, rt::Vec2 screen);
  void Up(int id, rt::Vec2 p, rt::Vec2 screen);
  void CancelAll();

  // Horizontal pixels dragged on the look area since the last call.
  float TakeLookPixels();
  bool HoldsJoystick() const;
  bool AnyDown() const { return !captures_.empty(); }
  // A field the player tapped since the last call (null if none).
  rt::InputField* TakeFocusRequest();
  // True once after a tap landed on nothing that takes input (drops focus).
  bool TakeBlur();

 private:
  enum class Kind { Button, Toggle, Joystick, Slider, Look };
  struct Capture {
    int id = 0;
    Kind kind = Kind::Look;
    rt::Ref<rt::Button> button;
    rt::Ref<rt::Toggle> toggle;
    rt::Ref<rt::Joystick> joystick;
    rt::Ref<rt::Slider> slider;
    rt::Vec2 last{};
  };
  Capture* Find(int id);
  static void SlideTo(rt::Slider& s, rt::Vec2 p, rt::Vec2 screen);

  std::vector<Capture> captures_;
  float lookPixels_ = 0;
  rt::Ref<rt::InputField> focusRequest_;
  bool blur_ = false;
};

}  // namespace app
