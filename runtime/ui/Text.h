#pragma once
// A text label. The client lays it out and draws it in its rectangle.
#include <string>

#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
const char* TextAlignmentName(TextAlignment a);

class Text final : public Component {
 public:
  std::string text;
  float fontSize = 36.0f;  // canvas units
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  // Texts let clicks through unless asked.
  bool raycastTarget = false;

  void SetText(std::string t) { text = std::move(t); }

  void Describe(Json& out) const override;
};

}  // namespace rt
