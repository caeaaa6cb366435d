/*
 * Draws images from distance functions. A shape maps a point to its signed distance from the
 * outline, negative inside, and a paint maps a point to a colour; shapes can be nested into new
 * ones before drawing. The raster samples both at pixel centres, with the longer side of the image
 * as 1, and blends each call over the earlier ones in premultiplied colour. Reading or exporting
 * divides the alpha back out.
 */
#include "ui/Raster.h"

#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"

namespace app {

using rt::Color;
using rt::Vec2;

namespace {
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

namespace sdf {

Sdf Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return (p - c).Length() - r; };
}

Sdf Ellipse(Vec2 c, Vec2 r) {
  // Approximate distance: good enough for anti-aliasing edges.
  return [=](Vec2 p) {
    Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    float k = q.Length();
    // The gradient below divides by k, so the centre returns early with its true distance, the
    // shorter radius.
    if (k < 1e-6f) return -std::min(r.x, r.y);
    Vec2 grad{q.x / (r.x * k), q.y / (r.y * k)};
    // For radii 2 and 1 and a point 4 along the long axis, k is 2 and the gradient 0.5, giving 2,
    // which is exact there.
    return (k - 1.0f) / std::max(grad.Length(), 1e-6f);
  };
}

Sdf Box(Vec2 c, Vec2 half, float radius) {
  return [=](Vec2 p) {
    // half includes the rounding: 0.4 by 0.3 with radius 0.1 measures from a 0.3 by 0.2 core, and
    // the return takes the radius off again.
    Vec2 d{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
  };
}

Sdf Segment(Vec2 a, Vec2 b, float r) {
  return [=](Vec2 p) {
    Vec2 pa = p - a, ba = b - a;
    float h = rt::Clamp01(Dot2(pa, ba) / std::max(Dot2(ba, ba), 1e-9f));
    return (pa - ba * h).Length() - r;
  };
}

Sdf Polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    // v must hold at least one point. d stays squared until the return, which saves a root per
    // edge.
    float d = Dot2(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * rt::Clamp01(Dot2(w, e) / std::max(Dot2(e, e), 1e-9f));
      d = std::min(d, Dot2(b, b));
      // Each edge crossed at the point's height on one side flips the sign, so either winding
      // works. The half-open height test keeps a corner shared by two edges from counting twice.
      bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Sdf Ring(Vec2 c, float r, float t) {
  return [=](Vec2 p) { return std::fabs((p - c).Length() - r) - t * 0.5f; };
}

Sdf Arc(Vec2 c, float r, float t, float a0, float a1) {
  Vec2 e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
  Vec2 e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
  return [=](Vec2 p) {
    float ang = std::atan2(p.y - c.y, p.x - c.x);
    float span = a1 - a0;
    // The two added turns keep the input of fmod positive for a0 up to 3 pi. With a0 at 1.5 pi and
    // ang at 0, 2.5 pi wraps to 0.5 pi past the start.
    float rel = std::fmod(ang - a0 + 4.0f * rt::kPi, 2.0f * rt::kPi);
    if (rel <= span) return std::fabs((p - c).Length() - r) - t * 0.5f;
    return std::min((p - e0).Length(), (p - e1).Length()) - t * 0.5f;
  };
}

Sdf Star(Vec2 c, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float a = rotation - rt::kPi / 2 + rt::kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = (i % 2) ? inner : outer;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(std::move(pts));
}

Sdf Union(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Sdf Grow(Sdf a, float by) {
  return [=](Vec2 p) { return a(p) - by; };
}

}  // namespace sdf

Paint Solid(Color c) {
  return [=](Vec2) { return c; };
}

Paint Gradient(Vec2 p0, Color from, Vec2 p1, Color to) {
  Vec2 d = p1 - p0;
  // If both points coincide, the floor avoids a division by zero and the paint is plain `from`.
  float len2 = std::max(Dot2(d, d), 1e-9f);
  return [=](Vec2 p) {
    float t = rt::Clamp01(Dot2(p - p0, d) / len2);
    return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t};
  };
}

Color Hex(uint32_t rgb, float a) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, a};
}

Raster::Raster(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Raster::Fill(const Sdf& shape, const Paint& paint) {
  const float unit = 1.0f / static_cast<float>(std::max(w_, h_));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Vec2 p{(static_cast<float>(x) + 0.5f) * unit, (static_cast<float>(y) + 0.5f) * unit};
      float d = shape(p) / unit;  // in pixels
      // An edge through the pixel centre gives half coverage; half a pixel inside gives 1, half a
      // pixel outside gives 0.
      float cov = rt::Clamp01(0.5f - d);
      if (cov <= 0) continue;
      Color c = paint(p);
      float a = c.a * cov;
      Color& dst = px_[static_cast<size_t>(y) * w_ + x];
      dst.r = c.r * a + dst.r * (1 - a);
      dst.g = c.g * a + dst.g * (1 - a);
      dst.b = c.b * a + dst.b * (1 - a);
      dst.a = a + dst.a * (1 - a);
    }
}

void Raster::Shadow(const Sdf& shape, Vec2 offset, float blur, float alpha) {
  const float unit = 1.0f / static_cast<float>(std::max(w_, h_));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Moving the sample back by the offset moves the shadow forward by it.
      Vec2 p{(static_cast<float>(x) + 0.5f) * unit - offset.x, (static_cast<float>(y) + 0.5f) * unit - offset.y};
      float d = shape(p);
      float cov = rt::Clamp01(0.5f - d / std::max(blur, unit)) * alpha;
      if (cov <= 0) continue;
      Color& dst = px_[static_cast<size_t>(y) * w_ + x];
      // The shadow is black, so it adds no colour and only dims what is there. It darkens earlier
      // drawing, so cast it before filling the shape.
      dst.r *= (1 - cov);
      dst.g *= (1 - cov);
      dst.b *= (1 - cov);
      dst.a = cov + dst.a * (1 - cov);
    }
}

Color Raster::At(int x, int y) const {
  Color c = px_[static_cast<size_t>(y) * w_ + x];
  if (c.a > 1e-6f) return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
  return {0, 0, 0, 0};
}

void Raster::ToRgba8(std::vector<uint8_t>& out) const {
  out.resize(px_.size() * 4);
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(rt::Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const Color& c = px_[i];
    // Pixels with almost no alpha export black instead of dividing by zero.
    float inv = c.a > 1e-6f ? 1.0f / c.a : 0.0f;
    out[i * 4 + 0] = ch(c.r * inv);
    out[i * 4 + 1] = ch(c.g * inv);
    out[i * 4 + 2] = ch(c.b * inv);
    out[i * 4 + 3] = ch(c.a);
  }
}

}  // namespace app
