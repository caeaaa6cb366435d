#pragma once
// Geometry of partly filled and nine-sliced images, in unit coordinates
// (0..1 across the image, y up). Pure.
#include <vector>

#include "math/Vec.h"

namespace app {

// The filled part of a Radial360 image as a triangle fan: the centre, then
// boundary points along the sweep. origin 0 bottom, 1 right, 2 top, 3 left.
// Empty when amount <= 0.
void RadialFillFan(float amount, int origin, bool clockwise, std::vector<rt::Vec2>& out);

// Splits [0, size] into the three spans of a nine-slice with `border` at each
// end, shrinking the borders when the size is too small for both.
struct SliceSpans {
  float pos[4];  // 0, b, size - b, size
};
SliceSpans Slice(float size, float border);

}  // namespace app
