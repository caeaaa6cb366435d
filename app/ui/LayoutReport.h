#pragma once
// Finds widgets that cover each other on screen: every pair of visible
// controls, icons and texts whose rectangles overlap, except a widget and
// what it contains. For checking a screen's layout at any resolution.
#include <string>
#include <vector>

#include "math/Vec.h"

namespace app {

struct Overlap {
  std::string a, b;  // object paths
  float area = 0;    // pixels
};

// Overlaps of at least `minArea` pixels among the widgets shown now.
std::vector<Overlap> FindOverlaps(rt::Vec2 screen, float minArea = 4.0f);

}  // namespace app
