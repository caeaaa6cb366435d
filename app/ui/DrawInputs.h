#pragma once
// Everything the interface's drawing reads from the widget model, written
// down once a frame. When a frame's record equals the last one's, walking
// the widgets would give the same quads again, so the walk (most of what a
// menu at rest costs) can be skipped and last frame's quads laid again.
//
// The record is the inputs themselves, compared byte for byte, not a hash of
// them: two different screens never pass for one. Whatever changes by itself
// from frame to frame (the minimap's marks, labels over animals, the focus
// ring's pulse) makes every frame count as changed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "math/Vec.h"

namespace rt {
class Canvas;
class Component;
class InputField;
class SceneObject;
}  // namespace rt

namespace app {

// What the view adds to the widget model this frame.
struct DrawState {
  rt::Vec2 screen;
  rt::Vec2 pointer;
  bool pointerDown = false;
  const rt::InputField* focus = nullptr;
  bool caretShown = false;  // the focused field's caret, which blinks
  bool moving = false;      // something the view draws changes by itself
};

class DrawInputs {
 public:
  DrawInputs();

  // Writes down this frame's inputs; true when they are the same as the
  // last frame's (never on the first frame, nor after Forget).
  bool Same(const DrawState& state);
  // The next frame counts as changed.
  void Forget() { valid_ = false; }
  size_t bytes() const { return record_.size(); }

 private:
  enum class Kind : uint8_t {
    Other, RectTransform, CanvasGroup, Canvas, Image, Text, Button, Toggle, Slider, Joystick, InputField,
    ScrollView, MiniMap,
  };
  Kind KindOf(const rt::Component& c);
  void Object(const rt::SceneObject& o);
  void Component(const rt::Component& c);

  // The record is compared while it is written: as long as it matches last
  // frame's nothing is copied; from the first difference on it is
  // overwritten in place.
  void Put(const void* p, size_t n) {
    if (matching_) {
      if (at_ + n <= record_.size() && std::memcmp(record_.data() + at_, p, n) == 0) {
        at_ += n;
        return;
      }
      matching_ = false;
    }
    if (at_ + n > record_.size()) record_.resize(at_ + n);
    std::memcpy(record_.data() + at_, p, n);
    at_ += n;
  }
  template <class T>
  void Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put(&v, sizeof(T));
  }
  void PutText(const std::string& s) {
    Put(s.size());
    Put(s.data(), s.size());
  }

  std::vector<uint8_t> record_;
  size_t at_ = 0;
  bool matching_ = false;
  std::vector<rt::Canvas*> roots_;
  // Component types seen, by their type's address (open addressing): each
  // was told apart by a full type compare once, so a look-up by address is exact.
  struct KindSlot {
    const std::type_info* type = nullptr;
    Kind kind = Kind::Other;
  };
  std::vector<KindSlot> kinds_;
  size_t kindCount_ = 0;
  rt::Vec2 screen_{};
  bool valid_ = false;
  bool moving_ = false;
};

}  // namespace app
