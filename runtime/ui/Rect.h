#pragma once
// Screen rectangles. Screen space everywhere in the runtime has its origin at
// the bottom-left corner, x to the right and y up, in pixels.
#include "math/Vec.h"

namespace rt {

struct Rect {
  float x = 0, y = 0;          // bottom-left corner
  float width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so two touching widgets both see a point on the seam;
  // the topmost one wins in hit testing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// The part two rectangles share (empty, at a's corner, when none).
constexpr Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
  const float x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
  const float y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
  if (x1 < x0 || y1 < y0) return {a.x, a.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace rt
