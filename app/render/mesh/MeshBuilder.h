#pragma once
// Builds flat-shaded low-poly geometry on the CPU: boxes, ellipsoids,
// tapered tubes, cones and free triangles, each painted one colour and bound
// to one bone. Triangles wind clockwise seen from outside (the world is
// left-handed, +Z forward), so back faces can be culled.
#include <functional>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"
#include "render/mesh/Vertex.h"

namespace app {

struct MeshData {
  std::vector<Vertex> vertices;  // non-indexed triangles
  size_t TriangleCount() const { return vertices.size() / 3; }
  void Append(const MeshData& other) { vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end()); }
  // Axis-aligned bounds of the vertices; false when empty.
  bool Bounds(rt::Vec3& lo, rt::Vec3& hi) const;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& out) : out_(out) {}

  void SetColor(Rgba8 c) { color_ = c; }
  void SetBone(int bone) { bone_ = static_cast<float>(bone); }
  Rgba8 color() const { return color_; }
  int bone() const { return static_cast<int>(bone_); }
  // Colour override for patterns (stripes, spots): called per triangle with
  // its centre in model space and the current colour.
  void SetPaint(std::function<Rgba8(rt::Vec3 center, Rgba8 base)> paint) { paint_ = std::move(paint); }
  void ClearPaint() { paint_ = nullptr; }

  // One triangle, clockwise from the side its normal faces.
  void Triangle(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c);
  void Quad(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c, rt::Vec3 d);  // a b c d clockwise
  // Box centred at `center` with half extents, rotated.
  void Box(rt::Vec3 center, rt::Vec3 half, const rt::Quat& rot = rt::Quat::Identity());
  // Ellipsoid with radii along its local axes; `rings` >= 2, `segments` >= 3.
  void Ellipsoid(rt::Vec3 center, rt::Vec3 radii, const rt::Quat& rot = rt::Quat::Identity(), int rings = 4,
                 int segments = 6);
  // A tube from a to b whose radius goes from ra to rb (rb = 0 makes a cone);
  // both ends are capped. `segments` >= 3.
  void Tube(rt::Vec3 a, rt::Vec3 b, float ra, float rb, int segments = 5);
  // A triangle whose vertices carry their own bone values (grass blades:
  // planted base, swaying tip).
  void Blade(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c, float wa, float wb, float wc);
  // A triangle with a colour per corner (ground that shares its corners).
  void Shaded(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c, Rgba8 ca, Rgba8 cb, Rgba8 cc);
  // A flat two-sided quad panel (wings, ears, leaves).
  void Panel(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c, rt::Vec3 d);

 private:
  // Emits a triangle facing away from `inside` (closed convex shapes).
  void Outward(rt::Vec3 a, rt::Vec3 b, rt::Vec3 c, rt::Vec3 inside);
  MeshData& out_;
  Rgba8 color_{};
  float bone_ = 0;
  std::function<Rgba8(rt::Vec3, Rgba8)> paint_;
};

}  // namespace app
