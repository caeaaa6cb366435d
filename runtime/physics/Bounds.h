/*
 * Stores a box as centre and half size and works its corners out on each call; corners 0 and 4 on
 * an axis give centre 2 and extent 2.
 */
#pragma once
// An axis-aligned box in world space.
#include <algorithm>

#include "math/Vec.h"

namespace rt {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  // half the size

  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Boxes that only share a face count as meeting.
  bool Intersects(const Bounds& o) const {
    Vec3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
};

}  // namespace rt
