/*
 * Turns a string into positioned glyphs inside a box, or measures it as one line. Text is decoded
 * to code points, split into index ranges over them, and the ranges are then walked to place
 * glyphs, so a range only makes sense with the decoded text it came from. With best fit on, the
 * split is repeated at smaller sizes until the block fits or reaches the size floor.
 */
#include "ui/TextLayout.h"

#include <algorithm>

#include "ui/Utf8.h"

namespace app {

namespace {

struct Line {
  size_t begin, end;  // code point range, trailing spaces excluded
  float width;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

void Decode(std::string_view text, std::vector<uint32_t>& cps) {
  cps.clear();
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodepoint(text, i);
    // Dropping the carriage return leaves a CR LF pair as a single line break.
    if (c == '\r') continue;
    cps.push_back(c);
  }
}

float Width(const FontMetrics& f, const std::vector<uint32_t>& cps, size_t b, size_t e, float size) {
  float w = 0;
  for (size_t i = b; i < e; ++i) {
    w += f.Advance(cps[i]) * size;
    if (i + 1 < e) w += f.Kern(cps[i], cps[i + 1]) * size;
  }
  return w;
}

// Keeps w as the pen position in the current line and measures each line again when it is pushed,
// without trailing spaces. Empty text still gives one empty line, and a final newline adds an
// empty line.
void BreakLines(const FontMetrics& f, const std::vector<uint32_t>& cps, float size, bool wrap, float maxWidth,
                std::vector<Line>& lines) {
  lines.clear();
  size_t start = 0;
  auto push = [&](size_t b, size_t e) {
    size_t end = e;
    while (end > b && IsSpace(cps[end - 1])) --end;
    lines.push_back({b, end, Width(f, cps, b, end, size)});
  };
  float w = 0;
  size_t lastSpace = SIZE_MAX;
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t c = cps[i];
    if (c == '\n') {
      push(start, i);
      start = i + 1;
      w = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    float adv = f.Advance(c) * size;
    // With advances of 10, no kerning and maxWidth 45, "ab cd" overflows at d: the line ends at
    // the space and c is carried over with w = 10. The i > start test stops a glyph wider than the
    // box from leaving an empty line before it.
    if (wrap && !IsSpace(c) && w + adv > maxWidth && i > start) {
      if (lastSpace != SIZE_MAX && lastSpace > start) {
        push(start, lastSpace);
        start = lastSpace + 1;
      } else {
        push(start, i);
        start = i;
      }
      // Skip spaces that would begin the new line.
      while (start < cps.size() && IsSpace(cps[start]) && start < i) ++start;
      w = Width(f, cps, start, i, size);
      lastSpace = SIZE_MAX;
      for (size_t k = start; k < i; ++k)
        if (IsSpace(cps[k])) lastSpace = k;
    }
    if (IsSpace(c)) lastSpace = i;
    w += adv;
    if (i + 1 < cps.size()) w += f.Kern(c, cps[i + 1]) * size;
  }
  push(start, cps.size());
}

}  // namespace

float MeasureLine(const FontMetrics& font, std::string_view text, float size) {
  thread_local std::vector<uint32_t> cps;
  Decode(text, cps);
  return Width(font, cps, 0, cps.size(), size);
}

void LayoutText(const FontMetrics& font, std::string_view text, const TextStyle& style, float width, float height,
                TextBlock& out) {
  thread_local std::vector<uint32_t> cps;
  thread_local std::vector<Line> lines;
  Decode(text, cps);
  out.glyphs.clear();
  out.lines = 0;
  out.width = out.height = 0;

  float size = std::max(style.size, 1.0f);
  const float minSize = std::min(style.minSize, size);
  for (;;) {
    BreakLines(font, cps, size, style.wrap, width, lines);
    float lh = font.LineHeight() * size * style.lineSpacing;
    float total = lh * static_cast<float>(lines.size());
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    bool fits = total <= height + 0.5f && widest <= width + 0.5f;
    if (!style.bestFit || fits || size <= minSize) {
      out.size = size;
      out.width = widest;
      out.height = total;
      break;
    }
    // The clamp lands exactly on minSize, which ends the loop: 32 with a floor of 30 goes to 30,
    // not 29.44. Text at the floor is accepted even if it overflows.
    size = std::max(minSize, size * 0.92f);
  }

  const float lh = font.LineHeight() * size * style.lineSpacing;
  float top = 0;
  if (style.v == VAlign::Middle) top = (height - out.height) * 0.5f;
  if (style.v == VAlign::Bottom) top = height - out.height;
  out.lines = static_cast<int>(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = 0;
    if (style.h == HAlign::Center) x = (width - l.width) * 0.5f;
    if (style.h == HAlign::Right) x = width - l.width;
    // Centres ascent plus descent within the line height. With ascent 0.8, descent 0.2, size 10
    // and lh 12, the first baseline is 1 + 8 = 9 below top.
    float baseline = top + static_cast<float>(li) * lh + (lh - (font.Ascent() + font.Descent()) * size) * 0.5f +
                     font.Ascent() * size;
    for (size_t i = l.begin; i < l.end; ++i) {
      uint32_t c = cps[i];
      if (!IsSpace(c)) out.glyphs.push_back({c, x, baseline, size});
      // Has to advance just as Width does, or centred and right-aligned lines would be placed by
      // the wrong width.
      x += font.Advance(c) * size;
      if (i + 1 < l.end) x += font.Kern(c, cps[i + 1]) * size;
    }
  }
}

}  // namespace app
