/*
 * Turns shapes into loose triangles, three vertices each, appended to a MeshData. Box, Ellipsoid
 * and Tube work out corner points and hand them to Outward, which fixes the winding and passes
 * them to Triangle; that computes the face normal and drops slivers. Colour and bone are builder
 * state, so they must be set before the shape they apply to and hold until changed. Blade and
 * Shaded write vertices directly and bypass the paint callback.
 */
#include "render/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"

namespace app {

using rt::Quat;
using rt::Vec3;

Rgba8 ToRgba8(const rt::Color& c) {
  // Rounds to nearest: 0.5 gives 127.5 and becomes 128.
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(rt::Clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Rgba8 Shade(Rgba8 c, float f) {
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  // With t clamped, each channel stays between its two ends: 100 to 200 at 0.25 gives 125.
  t = rt::Clamp01(t);
  auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

bool MeshData::Bounds(Vec3& lo, Vec3& hi) const {
  if (vertices.empty()) return false;
  // Starting from a real vertex instead of zero keeps the box tight for meshes away from the
  // origin.
  lo = hi = {vertices[0].px, vertices[0].py, vertices[0].pz};
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
    hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
  }
  return true;
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = rt::Cross(b - a, c - a);
  // The cross product is twice the triangle's area long, so this drops areas below about 5e-8,
  // whose normal would be unreliable.
  if (n.SqrLength() < 1e-14f) return;  // degenerate (cone tips, collapsed rings)
  n = n.Normalized();
  Rgba8 col = paint_ ? paint_((a + b + c) / 3.0f, color_) : color_;
  for (Vec3 p : {a, b, c}) out_.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, col, bone_});
}

void MeshBuilder::Blade(Vec3 a, Vec3 b, Vec3 c, float wa, float wb, float wc) {
  Vec3 n = rt::Cross(b - a, c - a);
  if (n.SqrLength() < 1e-14f) return;
  n = n.Normalized();
  const Vec3 p[3] = {a, b, c};
  const float w[3] = {wa, wb, wc};
  for (int i = 0; i < 3; ++i) out_.vertices.push_back({p[i].x, p[i].y, p[i].z, n.x, n.y, n.z, color_, w[i]});
}

void MeshBuilder::Shaded(Vec3 a, Vec3 b, Vec3 c, Rgba8 ca, Rgba8 cb, Rgba8 cc) {
  Vec3 n = rt::Cross(b - a, c - a);
  if (n.SqrLength() < 1e-14f) return;
  n = n.Normalized();
  out_.vertices.push_back({a.x, a.y, a.z, n.x, n.y, n.z, ca, bone_});
  out_.vertices.push_back({b.x, b.y, b.z, n.x, n.y, n.z, cb, bone_});
  out_.vertices.push_back({c.x, c.y, c.z, n.x, n.y, n.z, cc, bone_});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::Outward(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 n = rt::Cross(b - a, c - a);
  // A normal that points back toward `inside` has a negative dot product with the direction from
  // there to the centroid; swapping two corners flips it.
  if (rt::Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  Triangle(a, b, c);
}

void MeshBuilder::Box(Vec3 center, Vec3 half, const Quat& rot) {
  Vec3 p[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the side in x, y and z: corner 5 is +x, -y, +z.
    Vec3 l{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    p[i] = center + rot * l;
  }
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (auto& f : faces) {
    Outward(p[f[0]], p[f[1]], p[f[2]], center);
    Outward(p[f[0]], p[f[2]], p[f[3]], center);
  }
}

void MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, const Quat& rot, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto point = [&](int i, int j) {
    float theta = rt::kPi * static_cast<float>(i) / static_cast<float>(rings);
    float phi = 2.0f * rt::kPi * static_cast<float>(j) / static_cast<float>(segments);
    Vec3 l{std::sin(theta) * std::cos(phi) * radii.x, std::cos(theta) * radii.y, std::sin(theta) * std::sin(phi) * radii.z};
    return center + rot * l;
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      Vec3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
      // At a pole the ring shrinks to a point, so the first and last rows get one triangle per
      // segment and the others two. The default 4 rings and 6 segments make 36 triangles.
      if (i > 0) Outward(a, b, c, center);
      if (i < rings - 1) Outward(a, c, d, center);
    }
}

void MeshBuilder::Tube(Vec3 a, Vec3 b, float ra, float rb, int segments) {
  segments = std::max(segments, 3);
  Vec3 axis = b - a;
  if (axis.SqrLength() < 1e-12f) return;
  Vec3 dir = axis.Normalized();
  // The reference must not run nearly parallel to the axis, or the cross product vanishes; steep
  // tubes switch to Right.
  Vec3 ref = std::fabs(dir.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  Vec3 u = rt::Cross(dir, ref).Normalized();
  Vec3 v = rt::Cross(dir, u);
  Vec3 mid = (a + b) * 0.5f;
  auto ring = [&](Vec3 c, float r, int j) {
    float phi = 2.0f * rt::kPi * static_cast<float>(j) / static_cast<float>(segments);
    return c + u * (std::cos(phi) * r) + v * (std::sin(phi) * r);
  };
  for (int j = 0; j < segments; ++j) {
    Vec3 a0 = ring(a, ra, j), a1 = ring(a, ra, j + 1), b0 = ring(b, rb, j), b1 = ring(b, rb, j + 1);
    Outward(a0, a1, b1, mid);
    Outward(a0, b1, b0, mid);
    // An end of radius 0 is a point and needs no cap.
    if (ra > 0) Outward(a, a0, a1, mid);
    if (rb > 0) Outward(b, b0, b1, mid);
  }
}

void MeshBuilder::Panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Quad(a, b, c, d);
  Quad(a, d, c, b);
}

}  // namespace app
