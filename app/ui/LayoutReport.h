#pragma once
// Checks a screen's layout at a window size, on the widget model alone:
// widgets that cover each other (every pair of visible controls, icons and
// texts whose rectangles overlap, except a widget and what it contains),
// texts that do not fit their box even at their smallest size, what a
// player reads or presses outside the screen's safe area, and shades that
// dim a popup's background only inside the safe area (bright strips at the
// sides of a wide screen), and widgets of another layer (an ad strip) that
// lie on or crowd a popup's card.
#include <string>
#include <vector>

#include "math/Vec.h"

namespace app {

class FontAtlas;

struct Overlap {
  std::string a, b;  // object paths
  float area = 0;    // pixels
};

// Overlaps of at least `minArea` pixels among the widgets shown now.
std::vector<Overlap> FindOverlaps(rt::Vec2 screen, float minArea = 4.0f);

struct LayoutProblem {
  enum class Kind { Overlap, ClippedText, OutsideSafeArea, ShortShade, CrowdsCard };
  Kind kind = Kind::Overlap;
  std::string a, b;  // object paths (b only for overlaps)
  std::string Describe() const;
};

// Every problem of the screen shown now; texts are measured with `font`
// (null: texts are not measured).
std::vector<LayoutProblem> CheckLayout(rt::Vec2 screen, const FontAtlas* font);

}  // namespace app
