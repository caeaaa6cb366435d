/*
 * Keeps one process-wide screen size and works out the inset area for wide screens.
 */
#include "ui/Screen.h"

namespace rt::Screen {
namespace {
Vec2 g_size = kReferenceSize;
}

Vec2 Size() { return g_size; }
float width() { return g_size.x; }
float height() { return g_size.y; }
void SetSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) g_size = size;
}
void Reset() { g_size = kReferenceSize; }

Rect SafeArea(Vec2 size) {
  if (size.y <= 0 || size.x <= 2.0f * size.y) return Rect(0, 0, size.x, size.y);
  // At 2400x1080, 96 pixels go at each side, leaving 2208.
  const float inset = size.x * 0.04f;
  return Rect(inset, 0, size.x - 2 * inset, size.y);
}

}  // namespace rt::Screen
