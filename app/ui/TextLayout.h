#pragma once
// Lays text out in a rectangle: word wrap, explicit line breaks, horizontal
// and vertical alignment, shrinking to fit when asked. Pure: no GL.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/FontMetrics.h"

namespace app {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32;          // pixel size (em height) in layout units
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // Shrink the size (down to minSize) until the text fits the rectangle.
  bool bestFit = false;
  float minSize = 10;
};

struct PlacedGlyph {
  uint32_t codepoint;
  float x, y;  // pen position on the baseline, y down from the rect top
  float size;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float size = 0;     // the size used (after best fit)
  float width = 0;    // widest line
  float height = 0;   // all lines
  int lines = 0;
};

// Lays `text` into a width x height box (y grows downward). Reuses `out`'s
// storage. Whitespace-only glyphs are not emitted.
void LayoutText(const FontMetrics& font, std::string_view text, const TextStyle& style, float width, float height,
                TextBlock& out);

// Width of one line of text at `size` (no wrapping).
float MeasureLine(const FontMetrics& font, std::string_view text, float size);

}  // namespace app
