#pragma once
// View-frustum planes from a view-projection matrix, for culling boxes.
#include <array>

#include "math/Vec.h"
#include "render/Mat4.h"

namespace app {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProj);
  // False only when the box lies wholly outside one plane.
  bool Intersects(rt::Vec3 lo, rt::Vec3 hi) const;

 private:
  std::array<rt::Vec4, 6> planes_{};  // inside: dot(n, p) + d >= 0
};

}  // namespace app
