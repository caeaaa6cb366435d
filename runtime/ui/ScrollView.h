#pragma once
// A viewport over a larger content rectangle. The content is expected to be
// anchored at the viewport's top-left; the normalized position (0..1 per
// axis; y = 1 is the top, as a list starts) moves it.
#include "core/Object.h"
#include "math/Vec.h"
#include "core/Component.h"

namespace rt {

class RectTransform;

class ScrollView final : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = false;
  bool vertical = true;

  Vec2 normalizedPosition() const { return normalized_; }
  float verticalNormalizedPosition() const { return normalized_.y; }
  float horizontalNormalizedPosition() const { return normalized_.x; }
  // Clamped to 0..1; moves the content.
  void SetNormalizedPosition(Vec2 p);
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalized_.x, y}); }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalized_.y}); }
  // Re-applies the position after the content's size changed.
  void Refresh() { SetNormalizedPosition(normalized_); }

  void Describe(Json& out) const override;

 private:
  Vec2 normalized_{0.0f, 1.0f};
};

}  // namespace rt
