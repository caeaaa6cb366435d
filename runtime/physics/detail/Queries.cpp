// Ray casts and overlaps. Triggers are never hit by rays; colliders that have
// left the world (still inside a body's compound until its rebuild) are skipped.
#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "physics/detail/WorldImpl.h"

namespace rt::physics_detail {

namespace {

// Callers may pass an infinite distance; the cap keeps the ray's end point finite.
constexpr float kMaxRay = 1e5f;

// A layer outside 0 to 31 has no bit in the mask and passes. Layer 3 passes with mask 8 and fails
// with mask 4.
bool LayerOk(const ColliderSlot* s, int layerMask) {
  int layer = s->owner->gameObject().layer;
  return layer < 0 || layer > 31 || (layerMask & (1 << layer)) != 0;
}

// For a compound, Bullet puts the child index in the triangle field. For a mesh or height field it
// is a real triangle number, which SlotOf ignores on objects that are not bodies.
int ChildOf(const btCollisionWorld::LocalRayResult& r) {
  return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

// Finds the nearest accepted hit by lowering m_closestHitFraction, which lets Bullet skip anything
// farther along the ray.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const WorldImpl* world;
  int layerMask;
  btVector3 normal{0, 1, 0};
  ColliderSlot* slot = nullptr;

  ClosestRay(const WorldImpl* w, int mask) : world(w), layerMask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (o->getUserIndex() & (kStaticSolid | kBodySolid)) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    ColliderSlot* s = world->SlotOf(r.m_collisionObject, ChildOf(r));
    // Returning the fraction unchanged ignores this hit, so the ray goes on to whatever lies
    // behind a filtered collider.
    if (!s || !s->live || !s->inWorld || !LayerOk(s, layerMask)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    slot = s;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
};

// Collects one hit per collider. It leaves m_closestHitFraction alone, since lowering it would
// make Bullet drop the farther hits. The hits go to a vector lent by the caller and cleared here,
// so its capacity is reused between casts.
struct AllRays : btCollisionWorld::RayResultCallback {
  const WorldImpl* world;
  int layerMask;
  std::vector<RayHit>& hits;

  AllRays(const WorldImpl* w, int mask, std::vector<RayHit>& scratch) : world(w), layerMask(mask), hits(scratch) {
    hits.clear();
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (o->getUserIndex() & (kStaticSolid | kBodySolid)) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderSlot* s = world->SlotOf(r.m_collisionObject, ChildOf(r));
    if (!s || !s->live || !s->inWorld || !LayerOk(s, layerMask)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    for (RayHit& h : hits)
      if (h.slot == s) {  // a mesh or height field is hit once, at its nearest point
        if (r.m_hitFraction < h.fraction) h = {r.m_hitFraction, n, s};
        return m_closestHitFraction;
      }
    hits.push_back({r.m_hitFraction, n, s});
    return m_closestHitFraction;
  }
};

struct Overlap : btCollisionWorld::ContactResultCallback {
  const WorldImpl* world;
  const btCollisionObject* probe;
  int groups;
  int layerMask;
  std::vector<Collider*>* out;
  Overlap(const WorldImpl* w, const btCollisionObject* p, int g, int mask, std::vector<Collider*>* o)
      : world(w), probe(p), groups(g), layerMask(mask), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe && (o->getUserIndex() & groups) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart; those have a positive distance.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive as either side of the pair, and the child index has to come from the
    // other side.
    const bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderSlot* s = world->SlotOf(other, firstIsProbe ? index1 : index0);
    if (!s || !s->live || !s->inWorld || !LayerOk(s, layerMask)) return 0;
    // A collider may yield several contact points but is listed once.
    if (std::find(out->begin(), out->end(), s->owner) == out->end()) out->push_back(s->owner);
    return 0;
  }
};

// The negated test also turns NaN into 0, which the callers treat as no ray. A distance of -1
// gives 0, and infinity gives kMaxRay.
float RayLength(float maxDistance) {
  if (!(maxDistance > 0)) return 0;
  return std::min(maxDistance, kMaxRay);
}

}  // namespace

// Flush makes colliders enabled or refreshed this frame visible to the ray. A collider whose
// transform merely moved is still found at the pose last given to Bullet. A zero direction or
// length is a miss, and hit may be null.
bool WorldImpl::Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, int layerMask) {
  Flush();
  const float len = RayLength(maxDistance);
  Vec3 d = dir.Normalized();
  if (len <= 0 || d.SqrLength() == 0) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + d * len);
  ClosestRay cb(this, layerMask);
  world_->rayTest(from, to, cb);
  if (!cb.slot) return false;
  if (hit) {
    // The fraction runs over the capped length: 0.25 of a ray of length 20 is a distance of 5.
    hit->distance = cb.m_closestHitFraction * len;
    hit->point = origin + d * hit->distance;
    hit->normal = FromBt(cb.normal.normalized());
    hit->collider = cb.slot->owner;
  }
  return true;
}

int WorldImpl::RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, std::vector<RaycastHit>& out, int layerMask) {
  out.clear();
  Flush();
  const float len = RayLength(maxDistance);
  Vec3 d = dir.Normalized();
  if (len <= 0 || d.SqrLength() == 0) return 0;
  AllRays cb(this, layerMask, rayHits_);
  world_->rayTest(ToBt(origin), ToBt(origin + d * len), cb);
  // Equal fractions fall back to the slot id, so the order of ties does not depend on how Bullet
  // walks its tree.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.slot->id < b.slot->id;
  });
  for (const auto& h : cb.hits) {
    RaycastHit r;
    r.distance = h.fraction * len;
    r.point = origin + d * r.distance;
    r.normal = FromBt(h.normal.normalized());
    r.collider = h.slot->owner;
    out.push_back(r);
  }
  return static_cast<int>(out.size());
}

// The probe lives on the stack and is not added to the world, so contactTest has to finish before
// it goes out of scope. groups selects solids, triggers or both by their user index.
int WorldImpl::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, int groups, int layerMask) {
  out.clear();
  Flush();
  if (!(radius > 0)) return 0;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Overlap cb(this, &probe, groups, layerMask, &out);
  world_->contactTest(&probe, cb);
  return static_cast<int>(out.size());
}

namespace {

struct TriggerBoxes : btBroadphaseAabbCallback {
  int layerMask;
  std::vector<Bounds>* out;
  TriggerBoxes(int mask, std::vector<Bounds>* o) : layerMask(mask), out(o) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // This test must come before the cast below: a trigger's user pointer is a ColliderSlot, but a
    // body's is a BodySlot.
    if (!(o->getUserIndex() & (kStaticTrigger | kBodyTrigger))) return true;
    auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
    if (!s || !s->live || !s->inWorld || !LayerOk(s, layerMask)) return true;
    // These are the broadphase boxes, which can be somewhat larger than the shape itself.
    out->push_back(Bounds::FromMinMax(FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax)));
    return true;
  }
};

}  // namespace

int WorldImpl::TriggerBounds(const Bounds& box, std::vector<Bounds>& out, int layerMask) {
  out.clear();
  Flush();
  TriggerBoxes cb(layerMask, &out);
  world_->getBroadphase()->aabbTest(ToBt(box.min()), ToBt(box.max()), cb);
  return static_cast<int>(out.size());
}

}  // namespace rt::physics_detail
