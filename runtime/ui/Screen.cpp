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

}  // namespace rt::Screen
