#pragma once
// A small anti-aliased painter for icons drawn in code. Shapes are signed
// distance functions in sprite units (0..1 across, y down); coverage comes
// from the distance, so edges are smooth at any sprite size.
#include <cstdint>
#include <functional>
#include <vector>

#include "math/Vec.h"

namespace app {

using Sdf = std::function<float(rt::Vec2)>;       // < 0 inside, in sprite units
using Paint = std::function<rt::Color(rt::Vec2)>;

namespace sdf {
Sdf Circle(rt::Vec2 c, float r);
Sdf Ellipse(rt::Vec2 c, rt::Vec2 r);
Sdf Box(rt::Vec2 c, rt::Vec2 half, float radius = 0);
Sdf Segment(rt::Vec2 a, rt::Vec2 b, float r);  // capsule
Sdf Polygon(std::vector<rt::Vec2> pts);        // any simple polygon
Sdf Ring(rt::Vec2 c, float r, float thickness);
// Arc of a ring from angle a0 to a1 (radians, 0 = +x, clockwise on screen).
Sdf Arc(rt::Vec2 c, float r, float thickness, float a0, float a1);
Sdf Star(rt::Vec2 c, float outer, float inner, int points, float rotation = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);   // a minus b
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float by);    // positive grows
}  // namespace sdf

Paint Solid(rt::Color c);
// Linear gradient from `from` at p0 to `to` at p1.
Paint Gradient(rt::Vec2 p0, rt::Color from, rt::Vec2 p1, rt::Color to);
rt::Color Hex(uint32_t rgb, float a = 1.0f);

class Raster {
 public:
  Raster(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints `paint` where `shape` covers, over what is there.
  void Fill(const Sdf& shape, const Paint& paint);
  void Fill(const Sdf& shape, rt::Color c) { Fill(shape, Solid(c)); }
  // A soft drop shadow of the shape, offset in sprite units.
  void Shadow(const Sdf& shape, rt::Vec2 offset, float blur, float alpha);
  // Straight (not premultiplied) 8-bit RGBA.
  void ToRgba8(std::vector<uint8_t>& out) const;
  rt::Color At(int x, int y) const;

 private:
  int w_, h_;
  std::vector<rt::Color> px_;  // premultiplied
};

}  // namespace app
