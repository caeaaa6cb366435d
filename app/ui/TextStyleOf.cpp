#include "ui/TextStyleOf.h"

#include <algorithm>

#include "ui/Text.h"

namespace app {

TextStyle StyleOf(const rt::Text& t, float scale) {
  TextStyle style;
  style.size = t.fontSize * scale;
  const int i = static_cast<int>(t.alignment);
  style.h = static_cast<HAlign>(i % 3);
  style.v = static_cast<VAlign>(i / 3);
  style.wrap = t.wrap;
  // Text never spills out of its box: long lines shrink to fit.
  style.bestFit = true;
  style.minSize = std::max(8.0f, style.size * 0.45f);
  return style;
}

const FontFace& FaceOf(const FontAtlas& font, const rt::Text& t, float scale) {
  return t.bold || t.fontSize * scale > 40 ? font.bold() : font.regular();
}

}  // namespace app
