#pragma once
// A value between minValue and maxValue.
#include "math/Vec.h"
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

namespace rt {

class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  ui::Event<float> onValueChanged;

  float value() const;  // always within the range
  // Clamps (and rounds with wholeNumbers); notifies when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // A player moving the handle: only when the slider can react.
  bool Slide(float v);
  // A pointer dragging the handle to a screen point, along the direction.
  bool SlideToScreenPoint(Vec2 screenPoint, Vec2 screenSize);

  void Describe(Json& out) const override;

 private:
  float Constrain(float v) const;
  float value_ = 0.0f;
};

}  // namespace rt
