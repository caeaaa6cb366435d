#pragma once
// Mouse and fingers on the interface: each pointer captures what it lands on
// (a button, the joystick, a slider, a field, a list, or the look area) and
// drives it until it lifts. A finger that lands in a list and moves past a
// small slop drags the list instead (a button it landed on is let go without
// a click); a list let go while moving keeps gliding, slowing down, and stops
// at its ends. A swipe across a screen with page arrows turns the page.
// The client feeds it the window's pointers, the runner's
// script its drags. Screen points are pixels, bottom-left origin.
#include <vector>

#include "core/Object.h"
#include "math/Vec.h"

namespace rt {
class Button;
class InputField;
class Joystick;
class ScrollView;
class Slider;
class Toggle;
}  // namespace rt

namespace rt::ui {

class PointerRouter {
 public:
  void Down(int id, Vec2 p, Vec2 screen);
  void Move(int id, Vec2 p, Vec2 screen);
  void Up(int id, Vec2 p, Vec2 screen);
  void CancelAll();
  // Once a frame, after that frame's pointer events: measures how fast
  // dragged lists move and glides the ones let go.
  void Update(float dt, Vec2 screen);

  // Horizontal pixels dragged on the look area since the last call.
  float TakeLookPixels();
  bool HoldsJoystick() const;
  bool AnyDown() const { return !captures_.empty(); }
  // Whether a list is being dragged or still gliding.
  bool Scrolling() const;
  // A field the player tapped since the last call (null if none).
  InputField* TakeFocusRequest();
  // True once after a tap landed on nothing that takes input (drops focus).
  bool TakeBlur();

  // How far a finger moves before a touch in a list becomes a drag.
  static float DragSlop(Vec2 screen);

 private:
  enum class Kind { Button, Toggle, Joystick, Slider, Look, List };
  struct Capture {
    int id = 0;
    Kind kind = Kind::Look;
    Ref<Button> button;
    Ref<Toggle> toggle;
    Ref<Joystick> joystick;
    Ref<Slider> slider;
    Ref<ScrollView> list;  // the list a touch in a list may drag
    bool dragging = false;
    Vec2 start{};
    Vec2 last{};
    Vec2 unmeasured{};  // pixels moved since the last Update
    Vec2 velocity{};    // pixels per second
  };
  struct Glide {
    Ref<ScrollView> list;
    Vec2 velocity{};
  };
  Capture* Find(int id);
  void StartDrag(Capture& c, Vec2 p, Vec2 screen);
  bool StopGlide(const ScrollView* s);
  static void SlideTo(Slider& s, Vec2 p, Vec2 screen);

  std::vector<Capture> captures_;
  std::vector<Glide> glides_;
  float lookPixels_ = 0;
  Ref<InputField> focusRequest_;
  bool blur_ = false;
};

}  // namespace rt::ui
