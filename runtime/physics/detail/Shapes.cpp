// Bullet shapes from our collider fields.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "math/MathUtil.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
#include "physics/TerrainCollider.h"
#include "physics/detail/WorldImpl.h"

namespace rt::physics_detail {

namespace {

// Keeps a shape with zero size or zero scale from collapsing, so its volume stays above zero as a
// weight for the centre of mass.
constexpr float kMinExtent = 1e-3f;
constexpr btScalar kTerrainMargin = 0.01f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The radius takes the larger scale across the axis, the height the scale along it. Bullet wants
// the cylinder length without the caps: radius 0.5, height 2 and scale (1, 2, 1) along Y give r =
// 0.5, h = 4 and cyl = 3. A height below two radii leaves a plain sphere.
std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& c, Vec3 s, float& volume) {
  float r, h;
  switch (c.direction) {
    case CapsuleCollider::X: r = c.radius * std::max(s.y, s.z); h = c.height * s.x; break;
    case CapsuleCollider::Z: r = c.radius * std::max(s.x, s.y); h = c.height * s.z; break;
    default: r = c.radius * std::max(s.x, s.z); h = c.height * s.y; break;
  }
  r = std::max(r, kMinExtent);
  float cyl = std::max(h - 2.0f * r, 0.0f);
  volume = kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r;
  switch (c.direction) {
    case CapsuleCollider::X: return std::make_unique<btCapsuleShapeX>(r, cyl);
    case CapsuleCollider::Z: return std::make_unique<btCapsuleShapeZ>(r, cyl);
    default: return std::make_unique<btCapsuleShape>(r, cyl);
  }
}

}  // namespace

// Replaces the slot's shape and records the key, scale and hull choice it was built from, which
// Resolve later compares. Returns false with no shape when the mesh or height field is empty.
bool WorldImpl::BuildShape(ColliderSlot& s, bool forHull) {
  Collider& c = *s.owner;
  Vec3 scale = Abs(c.transform().lossyScale());
  // The shape goes before the vectors below, because mesh and terrain shapes point into them.
  s.shape.reset();
  s.meshData.reset();
  s.meshVerts.clear();
  s.meshIndices.clear();
  s.heightData.clear();
  s.key = c.ShapeKey();
  s.scale = scale;
  s.hullForced = forHull;
  s.built = true;
  switch (c.shapeType()) {
    case ColliderShape::Box: {
      auto& b = static_cast<BoxCollider&>(c);
      Vec3 he = Scale(Abs(b.size), scale) * 0.5f;
      he = {std::max(he.x, kMinExtent), std::max(he.y, kMinExtent), std::max(he.z, kMinExtent)};
      s.volume = 8.0f * he.x * he.y * he.z;
      s.shape = std::make_unique<btBoxShape>(ToBt(he));
      break;
    }
    case ColliderShape::Sphere: {
      auto& sp = static_cast<SphereCollider&>(c);
      // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 with scale
      // (1, 3, 2) gives 1.5.
      float r = std::max(sp.radius * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      s.volume = 4.0f / 3.0f * kPi * r * r * r;
      s.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Capsule:
      s.shape = MakeCapsule(static_cast<CapsuleCollider&>(c), scale, s.volume);
      break;
    case ColliderShape::Terrain: {
      auto& t = static_cast<TerrainCollider&>(c);
      if (t.resolution() < 2) return false;
      // Bullet keeps a pointer to the samples, so the slot holds its own copy and SetHeights can
      // replace the collider's vector freely.
      s.heightData = t.heights();
      float lo = t.minHeight(), hi = t.maxHeight();
      // Flat ground gets a thin height range. PlaceObject repeats this adjustment, and the two
      // must agree or the surface shifts.
      if (hi - lo < 0.01f) hi = lo + 0.01f;
      // The 1 makes Y the up axis, and false selects the same cell diagonal that
      // TerrainCollider::LocalHeight uses.
      auto hf = std::make_unique<btHeightfieldTerrainShape>(t.resolution(), t.resolution(), s.heightData.data(),
                                                            lo, hi, 1, false);
      hf->setLocalScaling(btVector3(t.cellSizeX(), 1.0f, t.cellSizeZ()));
      hf->setMargin(kTerrainMargin);
      hf->buildAccelerator();
      s.volume = t.sizeX() * t.sizeZ();
      s.shape = std::move(hf);
      break;
    }
    case ColliderShape::Mesh: {
      auto& m = static_cast<MeshCollider&>(c);
      const auto& verts = m.vertices();
      const auto& idx = m.indices();
      if (verts.empty() || idx.size() < 3) return false;
      Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
      for (Vec3 v : verts) {
        // The signed scale is baked into the vertices, so a mirrored object gets a mirrored mesh.
        Vec3 p = Scale(v, c.transform().lossyScale());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        s.meshVerts.push_back(p.x);
        s.meshVerts.push_back(p.y);
        s.meshVerts.push_back(p.z);
      }
      Vec3 ext = hi - lo;
      // The bounding box stands in for the mesh volume; the floor keeps a flat mesh from weighing
      // nothing.
      s.volume = std::max(ext.x * ext.y * ext.z, 1e-6f);
      if (m.convex || forHull) {
        auto hull = std::make_unique<btConvexHullShape>(s.meshVerts.data(), static_cast<int>(verts.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        hull->initializePolyhedralFeatures();
        s.shape = std::move(hull);
      } else {
        for (uint32_t i : idx) s.meshIndices.push_back(static_cast<int>(i));
        // The array refers to meshIndices and meshVerts without copying, so both must be complete
        // here and stay untouched while the shape lives.
        s.meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(idx.size() / 3), s.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(verts.size()), s.meshVerts.data(), static_cast<int>(3 * sizeof(btScalar)));
        auto tri = std::make_unique<btBvhTriangleMeshShape>(s.meshData.get(), true);
        tri->setMargin(kTerrainMargin);
        s.shape = std::move(tri);
      }
      break;
    }
  }
  return s.shape != nullptr;
}

}  // namespace rt::physics_detail
