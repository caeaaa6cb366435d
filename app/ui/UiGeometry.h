#pragma once
// Geometry of partly filled and nine-sliced images, in unit coordinates
// (0..1 across the image, y up). Pure.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/Rect.h"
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

// A display hanging over an animal, drawn at `natural` pixels per widget unit
// (its size in the world at that distance): held between a readable least
// and a most that never hides the view or the controls, on a screen
// `screenHeight` pixels high. Far beyond the least it fades out rather than
// shrinking to specks. `fontSize` is the display's text size in its units.
struct WorldLabelSize {
  float unit;   // pixels per widget unit to draw with
  float alpha;  // 0..1, multiplies the display's own fade
};
WorldLabelSize HoldWorldLabel(float natural, float fontSize, float screenHeight);

// How far a box must move down (pixels, y up, so 0 or less) to come out from
// under every one of `obstacles` it runs into, leaving `gap` under each.
float DropClear(rt::Rect box, const rt::Rect* obstacles, size_t count, float gap);

// A grid of tiles, row by row from the bottom (0 clear, else a kind), as
// few rectangles as runs of one kind along a row, with runs that match
// row after row joined into one: the rasterizer fills a whole block of its
// own far faster than the same pixels cut into strips. Half-open, in tiles.
struct TileRect {
  int x0, y0, x1, y1;
  uint8_t kind;
};
// `live` and `next` are scratch, kept by the caller for their storage.
void TileRects(const std::vector<uint8_t>& grid, int cols, int rows, std::vector<TileRect>& out,
               std::vector<size_t>& live, std::vector<size_t>& next);

}  // namespace app
