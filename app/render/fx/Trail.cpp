/*
 * Records recent positions of a moving point and joins neighbours into a camera-facing ribbon that
 * narrows and fades with age.
 */
#include "render/fx/Trail.h"

#include <algorithm>

namespace app {

using rt::Vec3;

void Trail::Update(Vec3 point, bool emitting, float now) {
  now_ = now;
  // The limit is a squared distance, so a point within 0.1 units of the last one is skipped and a
  // resting point doesn't pile up copies.
  if (emitting && (pts_.empty() || (pts_.back().p - point).SqrLength() > 0.01f)) pts_.push_back({point, now});
  std::erase_if(pts_, [&](const Point& p) { return now - p.t > lifetime; });
}

void Trail::Build(Vec3 cam, std::vector<Vertex>& out) const {
  if (pts_.size() < 2) return;
  for (size_t i = 0; i + 1 < pts_.size(); ++i) {
    const Point& a = pts_[i];
    const Point& b = pts_[i + 1];
    Vec3 dir = b.p - a.p;
    Vec3 side = rt::Cross(dir, cam - a.p).Normalized();
    // Each end fades by its own age. At 0.09 of 0.45 seconds the factor is 0.8, giving a width of
    // 0.56 and an alpha of about 160.
    float fa = 1 - (now_ - a.t) / lifetime, fb = 1 - (now_ - b.t) / lifetime;
    fa = std::clamp(fa, 0.0f, 1.0f);
    fb = std::clamp(fb, 0.0f, 1.0f);
    Vec3 sa = side * (width * 0.5f * fa), sb = side * (width * 0.5f * fb);
    Rgba8 ca = color, cb = color;
    ca.a = static_cast<uint8_t>(color.a * fa);
    cb.a = static_cast<uint8_t>(color.a * fb);
    // uv.z = 1: soft across the ribbon (uv.y is -1 at one edge, 1 at the other).
    auto v = [&](Vec3 p, float across, Rgba8 c) { out.push_back({p.x, p.y, p.z, 0, across, 1, c, 0}); };
    v(a.p - sa, -1, ca); v(b.p - sb, -1, cb); v(b.p + sb, 1, cb);
    v(a.p - sa, -1, ca); v(b.p + sb, 1, cb); v(a.p + sa, 1, ca);
  }
}

}  // namespace app
