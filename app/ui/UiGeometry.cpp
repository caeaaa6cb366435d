#include "ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"

namespace app {

using rt::Vec2;

namespace {
Vec2 OnSquare(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * k, 0.5f + s * k};
}
}  // namespace

void RadialFillFan(float amount, int origin, bool clockwise, std::vector<Vec2>& out) {
  out.clear();
  amount = rt::Clamp01(amount);
  if (amount <= 0) return;
  static const float kStart[4] = {-rt::kPi / 2, 0, rt::kPi / 2, rt::kPi};
  const float start = kStart[((origin % 4) + 4) % 4];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2 * rt::kPi;
  out.push_back({0.5f, 0.5f});
  out.push_back(OnSquare(start));
  // Corners sit at odd multiples of 45 degrees; add each one the sweep passes.
  float travelled = 0;
  while (true) {
    float a = start + dir * travelled;
    // Distance to the next corner along the sweep direction.
    float rel = a / (rt::kPi / 2) - 0.5f;  // corners where rel is whole
    float next = dir > 0 ? std::floor(rel + 1e-4f) + 1 : std::ceil(rel - 1e-4f) - 1;
    float cornerAngle = (next + 0.5f) * (rt::kPi / 2);
    float step = std::fabs(cornerAngle - a);
    if (travelled + step >= sweep - 1e-5f) break;
    travelled += step;
    out.push_back(OnSquare(cornerAngle));
  }
  out.push_back(OnSquare(start + dir * sweep));
}

SliceSpans Slice(float size, float border) {
  float b = std::min(border, size * 0.5f);
  return {{0, b, size - b, size}};
}

WorldLabelSize HoldWorldLabel(float natural, float fontSize, float screenHeight) {
  // Text from 1.9% to 3.2% of the screen's height: 14 to 23 px at 720 lines.
  const float least = 0.019f * screenHeight / fontSize;
  const float most = 0.032f * screenHeight / fontSize;
  // Whole down to 70% of the least, gone at 35% of it.
  const float fade = std::clamp((natural / least - 0.35f) / 0.35f, 0.0f, 1.0f);
  return {std::clamp(natural, least, most), fade};
}

float DropClear(rt::Rect box, const rt::Rect* obstacles, size_t count, float gap) {
  float drop = 0;
  // Each pass moves the box under one more obstacle; it only goes down, so
  // it settles within one pass per obstacle.
  for (size_t pass = 0; pass <= count; ++pass) {
    bool moved = false;
    const float top = box.y + box.height + drop, bottom = box.y + drop;
    for (size_t i = 0; i < count; ++i) {
      const rt::Rect& o = obstacles[i];
      const bool across = box.x < o.x + o.width && o.x < box.x + box.width;
      if (!across || bottom >= o.y + o.height || top <= o.y - gap) continue;
      drop = std::min(drop, o.y - gap - (box.y + box.height));
      moved = true;
      break;
    }
    if (!moved) break;
  }
  return drop;
}

void TileRects(const std::vector<uint8_t>& grid, int cols, int rows, std::vector<TileRect>& out,
               std::vector<size_t>& live, std::vector<size_t>& next) {
  out.clear();
  live.clear();
  for (int y = 0; y < rows; ++y) {
    next.clear();
    const uint8_t* row = grid.data() + static_cast<size_t>(y) * static_cast<size_t>(cols);
    for (int x = 0; x < cols;) {
      const uint8_t kind = row[x];
      int x1 = x + 1;
      while (x1 < cols && row[x1] == kind) ++x1;
      if (kind != 0) {
        // The same run in the row below grows upward; otherwise a new one starts.
        auto below = std::find_if(live.begin(), live.end(), [&](size_t i) {
          return out[i].x0 == x && out[i].x1 == x1 && out[i].kind == kind;
        });
        if (below != live.end()) {
          out[*below].y1 = y + 1;
          next.push_back(*below);
        } else {
          out.push_back({x, y, x1, y + 1, kind});
          next.push_back(out.size() - 1);
        }
      }
      x = x1;
    }
    std::swap(live, next);
  }
}

}  // namespace app
