/*
 * Takes six clip planes out of a matrix and tests boxes against them.
 */
#include "render/Frustum.h"

#include <cmath>

namespace app {

Frustum::Frustum(const Mat4& m) {
  auto row = [&](int r) { return rt::Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  const rt::Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](rt::Vec4 a, rt::Vec4 b, float s) { return rt::Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
  // A visible point has -w <= x <= w in clip space, so row 3 plus row 0 gives the left plane and
  // row 3 minus row 0 the right; y and z follow alike.
  planes_ = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
  for (rt::Vec4& p : planes_) {
    float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Dividing by the normal's length makes the plane value a true distance.
    if (l > 1e-9f) p = {p.x / l, p.y / l, p.z / l, p.w / l};
  }
}

bool Frustum::Intersects(rt::Vec3 lo, rt::Vec3 hi) const {
  for (const rt::Vec4& p : planes_) {
    // The box corner furthest along the plane's normal.
    rt::Vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
  }
  // A box near a frustum corner can pass while out of view, so culling errs towards drawing.
  return true;
}

}  // namespace app
