#pragma once
// A sprite drawn in its rectangle, optionally filled partway (cooldowns, bars).
// Sprites are names only; the client draws them in code.
#include <string>

#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

class Image final : public Component {
 public:
  enum class ImageType { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  std::string sprite;
  Color color{1, 1, 1, 1};
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // drawn clamped to 0..1
  bool preserveAspect = false;
  // Images stop clicks from reaching what lies below them.
  bool raycastTarget = true;

  float ClampedFill() const;
  void Describe(Json& out) const override;
};

}  // namespace rt
