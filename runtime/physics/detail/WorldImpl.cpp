/*
 * Keeps a Bullet world in step with the colliders and bodies of the scene. Enabling or refreshing
 * a component queues its slot; Flush resolves queued colliders into body members or objects of
 * their own, then rebuilds the bodies this affects. Step flushes, copies game-side moves into
 * Bullet, simulates, writes poses back, compares the trigger pairs with the previous list and
 * delivers the differences. Bullet objects and the queues hold raw pointers to slots, so a slot
 * must leave both before it is deleted.
 */
#include "physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "physics/PhysicsWorld.h"
#include "physics/TerrainCollider.h"

namespace rt::physics_detail {

namespace {

// Group and mask, and never a body against its own triggers.
struct PairFilter : btOverlapFilterCallback {
  // User index 2 holds the id of the owning body, with 0 for none, so equal non-zero values mean a
  // body and its own trigger, or two triggers of one body.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    int ba = a->getUserIndex2(), bb = b->getUserIndex2();
    if (ba != 0 && ba == bb) return false;
    // A kinematic body's solids against static or kinematic solids: nothing would move.
    return !(Unmoved(a) && Unmoved(b));
  }
  // Trigger groups match neither test, so a kinematic platform still meets trigger volumes while
  // its pair with the static floor is dropped.
  static bool Unmoved(const btCollisionObject* o) {
    const int g = o->getUserIndex();
    return g == kStaticSolid || (g == kBodySolid && o->isKinematicObject());
  }
};

// Contact friction is the product of both sides: 0.8 x 0.8 holds a body on
// slopes up to about 32 degrees, as walkers expect.
constexpr btScalar kFriction = 0.8f;

Vec3 AbsVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

// The search starts at the collider's own object and passes over bodies that are not live: below a
// disabled body, a collider belongs to the next live body further up.
RigidBody* LiveBodyAbove(const Collider& c) {
  for (SceneObject* o = &c.gameObject(); o; o = o->parentObject())
    if (auto* rb = o->GetComponent<RigidBody>(); rb && rb->inWorld()) return rb;
  return nullptr;
}

// Removes in constant time by moving the last entry into the gap: taking A from [A, B, C] leaves
// [C, B] with C at index 0. The item's own index is reset last, which also covers the case where
// it was the last entry.
template <class T>
void SwapRemove(std::vector<T*>& v, T* item) {
  int i = item->liveIndex;
  if (i < 0 || static_cast<size_t>(i) >= v.size() || v[static_cast<size_t>(i)] != item) return;
  v[static_cast<size_t>(i)] = v.back();
  v[static_cast<size_t>(i)]->liveIndex = i;
  v.pop_back();
  item->liveIndex = -1;
}

}  // namespace

WorldImpl::WorldImpl() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  filter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Only moving objects need new boxes each step; moved static ones get theirs in SyncPoses.
  world_->setForceUpdateAllAabbs(false);
  // Kept as a copy so that Step can notice when Physics::gravity changes.
  gravity_ = Physics::gravity;
  world_->setGravity(ToBt(gravity_));
  rayHits_.reserve(32);
  liveColliders_.reserve(1024);
  liveBodies_.reserve(512);
  pairs_.reserve(256);
  current_.reserve(256);
  events_.reserve(64);
}

// Slots belong to the components and are deleted when those are destroyed; here they are just
// taken out of the world.
WorldImpl::~WorldImpl() { Clear(); }

// Each disable call removes the slot at the back of its list, which is what ends the loops.
// Colliders go first, so they leave their compounds while the bodies still exist. No leave
// contacts come from this, because the pairs are dropped.
void WorldImpl::Clear() {
  while (!liveColliders_.empty()) ColliderDisabled(*liveColliders_.back()->owner);
  while (!liveBodies_.empty()) BodyDisabled(*liveBodies_.back()->owner);
  dirtyColliders_.clear();
  dirtyBodies_.clear();
  pairs_.clear();
  current_.clear();
  events_.clear();
}

// ---- membership ----------------------------------------------------------

ColliderSlot& WorldImpl::SlotFor(Collider& c) {
  if (!c.slot_) {
    c.slot_ = new ColliderSlot();
    c.slot_->owner = &c;
  }
  // Numbered when it first joins, so the contact order follows joining order.
  if (c.slot_->id == 0) c.slot_->id = nextId_++;
  return *c.slot_;
}

BodySlot& WorldImpl::SlotFor(RigidBody& b) {
  if (!b.slot_) {
    b.slot_ = new BodySlot();
    b.slot_->owner = &b;
    b.slot_->id = nextId_++;
  }
  return *b.slot_;
}

// The flag keeps a slot in the queue once, so several changes in a frame cost one rebuild at the
// next Flush.
void WorldImpl::Queue(ColliderSlot& s) {
  if (s.queued) return;
  s.queued = true;
  dirtyColliders_.push_back(&s);
}

void WorldImpl::Queue(BodySlot& s) {
  if (s.queued) return;
  s.queued = true;
  dirtyBodies_.push_back(&s);
}

// Just marks and queues the slot. Shape and Bullet object follow in Flush, so a body whose ten
// colliders are enabled together is rebuilt once.
void WorldImpl::ColliderEnabled(Collider& c) {
  ColliderSlot& s = SlotFor(c);
  if (s.live) return;
  s.live = true;
  s.liveIndex = static_cast<int>(liveColliders_.size());
  liveColliders_.push_back(&s);
  Queue(s);
}

// Takes effect at once, so Bullet and the pair list stop referring to the collider. The slot keeps
// its shape for a later enable. Purging its pairs means the next step reports no leave for them.
void WorldImpl::ColliderDisabled(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s || !s->live) return;
  s->live = false;
  SwapRemove(liveColliders_, s);
  Detach(*s);
  PurgePairs(*s);
}

void WorldImpl::ColliderDestroyed(Collider& c) {
  ColliderDisabled(c);
  ColliderSlot* s = c.slot_;
  if (!s) return;
  // A disabled slot may still be queued, and Flush would then read freed memory.
  dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), s), dirtyColliders_.end());
  if (s->object) s->object->setCollisionShape(nullptr);
  delete s;
  c.slot_ = nullptr;
}

void WorldImpl::ColliderRefresh(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s || !s->live) return;
  // Needed for changes that the key cannot show; Resolve would otherwise keep the old shape.
  s->built = false;  // rebuild the shape too
  Queue(*s);
}

void WorldImpl::BodyEnabled(RigidBody& b) {
  BodySlot& s = SlotFor(b);
  if (s.live) return;
  s.live = true;
  s.liveIndex = static_cast<int>(liveBodies_.size());
  liveBodies_.push_back(&s);
  Queue(s);
  // Colliders below that joined as static (or another body) now belong here.
  scratchColliders_.clear();
  b.gameObject().GetComponentsInChildren<Collider>(scratchColliders_);
  for (Collider* c : scratchColliders_)
    if (c->slot_ && c->slot_->live) Queue(*c->slot_);
}

void WorldImpl::RemoveBody(BodySlot& s) {
  if (s.body && s.body->isInWorld()) world_->removeRigidBody(s.body.get());
}

void WorldImpl::BodyDisabled(RigidBody& b) {
  BodySlot* s = b.slot_;
  if (!s || !s->live) return;
  // The velocities move to the component, from where RebuildBody restores them if the body is
  // enabled again.
  if (s->body) {
    b.velocity_ = FromBt(s->body->getLinearVelocity());
    b.angularVelocity_ = FromBt(s->body->getAngularVelocity());
  }
  s->live = false;
  SwapRemove(liveBodies_, s);
  RemoveBody(*s);
  // Its colliders find a new home (static, or a body further up).
  for (ColliderSlot* m : s->members) {
    m->body = nullptr;
    m->inWorld = false;
    if (m->live) Queue(*m);
  }
  s->members.clear();
  // Triggers are not members, so those that follow this body are found by their attached pointer.
  for (ColliderSlot* c : liveColliders_)
    if (c->attached == &b) Queue(*c);
  // The Bullet body points at the compound as its shape, so it goes first.
  s->body.reset();
  s->compound.reset();
}

void WorldImpl::BodyDestroyed(RigidBody& b) {
  BodyDisabled(b);
  BodySlot* s = b.slot_;
  if (!s) return;
  dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), s), dirtyBodies_.end());
  delete s;
  b.slot_ = nullptr;
}

// Null while the body is out of the world and also between enabling and its first rebuild; callers
// then use the values stored in the component.
btRigidBody* WorldImpl::BulletBody(const RigidBody& b) const {
  return b.slot_ && b.slot_->live ? b.slot_->body.get() : nullptr;
}

// Takes the collider out of Bullet, whether it stands alone or is part of a body, and resets its
// links. It does nothing harmful to a slot that was not attached.
void WorldImpl::Detach(ColliderSlot& s) {
  if (s.object && s.object->getBroadphaseHandle()) world_->removeCollisionObject(s.object.get());
  if (BodySlot* b = s.body) {
    int i = s.child;
    // Bullet fills the gap with the last child, and the members list does the same to stay
    // aligned: removing child 1 of 4 moves child 3 to index 1 in both. The range checks cover
    // members that have not reached the compound yet.
    if (b->compound && i >= 0 && i < b->compound->getNumChildShapes()) b->compound->removeChildShapeByIndex(i);
    if (i >= 0 && static_cast<size_t>(i) < b->members.size()) {
      b->members[static_cast<size_t>(i)] = b->members.back();
      b->members[static_cast<size_t>(i)]->child = i;
      b->members.pop_back();
    }
    // Centre of mass and inertia still include the lost member until the body is rebuilt.
    if (b->live) Queue(*b);
  }
  s.body = nullptr;
  s.child = -1;
  s.attached = nullptr;
  s.inWorld = false;
}

void WorldImpl::Resolve(ColliderSlot& s) {
  // This has to come before BuildShape, which frees a shape that a compound or object in the world
  // may still be using.
  Detach(s);
  Collider& c = *s.owner;
  RigidBody* rb = LiveBodyAbove(c);
  const bool member = rb && !c.isTrigger;
  // Bullet's triangle mesh shape is meant for static geometry, so a mesh on a body becomes a
  // convex hull. When the body goes away the flag differs again and the triangles are rebuilt.
  const bool hull = member && c.shapeType() == ColliderShape::Mesh;
  Vec3 ls = c.transform().lossyScale();
  if (!s.built || !s.shape || !(s.key == c.ShapeKey()) || !(s.scale == AbsVec(ls)) || s.hullForced != hull) {
    // On failure the collider stays live but out of the world, and SyncPoses skips it until
    // something queues it again.
    if (!BuildShape(s, hull)) {
      Log::Warn("physics: collider on \"" + c.gameObject().name + "\" has no shape (empty mesh or height field)");
      return;
    }
  }
  s.attached = rb;
  if (member) {
    BodySlot* b = rb->slot_;
    s.body = b;
    // The index is provisional; RebuildBody, queued just below, creates the compound child and
    // numbers the members afresh.
    s.child = static_cast<int>(b->members.size());
    b->members.push_back(&s);
    Queue(*b);
    s.inWorld = true;
    return;
  }
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&s);
  }
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  int flags = 0;
  if (c.isTrigger) {
    // Without contact response, overlaps are reported but nothing is pushed.
    flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    s.group = rb ? kBodyTrigger : kStaticTrigger;
  } else {
    flags = btCollisionObject::CF_STATIC_OBJECT;
    s.group = kStaticSolid;
  }
  o.setCollisionFlags(flags);
  o.setFriction(kFriction);
  o.setUserIndex(s.group);
  o.setUserIndex2(rb ? static_cast<int>(rb->slot_->id) : 0);
  // PlaceObject reads these two, and SyncPoses compares them with the transform to detect a move.
  s.pos = c.transform().position();
  s.rot = c.transform().rotation();
  PlaceObject(s);
  // Objects outside kBodyGroups accept just the groups in it, so two of them do not form a pair.
  const int mask = (s.group & kBodyGroups) ? kAllGroups : kBodyGroups;
  world_->addCollisionObject(&o, s.group, mask);
  // Triggers are checked every step; static ground sleeps so resting bodies can.
  o.forceActivationState(c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  s.inWorld = true;
}

void WorldImpl::PlaceObject(ColliderSlot& s) {
  Collider& c = *s.owner;
  btTransform t;
  if (c.shapeType() == ColliderShape::Terrain) {
    auto& terrain = static_cast<TerrainCollider&>(c);
    float lo = terrain.minHeight(), hi = terrain.maxHeight();
    // Bullet centres a height field on the middle of its box. Heights from 2 to 6 on a 100 by 100
    // terrain need an offset of (50, 4, 50) to put grid corner (0, 0) at the object's position.
    if (hi - lo < 0.01f) hi = lo + 0.01f;
    Vec3 o = s.pos + Vec3{terrain.sizeX() * 0.5f, (lo + hi) * 0.5f, terrain.sizeZ() * 0.5f};
    t = Pose(o, Quat::Identity());
  } else {
    // The centre uses the signed scale, so a mirrored object also mirrors the offset, while box,
    // sphere and capsule sizes use absolute values.
    Vec3 center = s.pos + s.rot * Scale(c.center, c.transform().lossyScale());
    t = Pose(center, s.rot);
  }
  s.object->setWorldTransform(t);
  s.object->setInterpolationWorldTransform(t);
}

// remove_if keeps the remaining pairs in order, which the merge in GatherPairs depends on.
void WorldImpl::PurgePairs(const ColliderSlot& s) {
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const TriggerPair& p) { return p.a == &s || p.b == &s; }),
               pairs_.end());
}

// Colliders come before bodies because Resolve and Detach queue the bodies they change; in this
// order one pass settles both. Slots that stopped being live after queueing are skipped.
void WorldImpl::Flush() {
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    ColliderSlot* s = dirtyColliders_[i];
    s->queued = false;
    if (s->live) Resolve(*s);
  }
  dirtyColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    BodySlot* b = dirtyBodies_[i];
    b->queued = false;
    if (b->live) RebuildBody(*b);
  }
  dirtyBodies_.clear();
}

// ---- bodies --------------------------------------------------------------

void WorldImpl::RebuildBody(BodySlot& s) {
  RigidBody& r = *s.owner;
  Vec3 v = r.velocity_, w = r.angularVelocity_;
  // A running body's speed replaces the stored one, so gaining or losing a collider in flight does
  // not stop it.
  if (s.body) {
    v = FromBt(s.body->getLinearVelocity());
    w = FromBt(s.body->getAngularVelocity());
    RemoveBody(s);
  }
  Transform& t = r.transform();
  const Vec3 pb = t.position();
  const Quat qb = t.rotation();
  const Quat inv = qb.Inverse();

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.members.size()));
  // Centre of mass: the members' centres weighted by volume.
  std::vector<btTransform> locals;
  locals.reserve(s.members.size());
  Vec3 com{};
  float total = 0;
  // Puts each member in the body's local frame and adds up the weighted centres. Volumes 1 at x =
  // 0 and 3 at x = 4 give a centre of mass at 12 / 4 = 3, and the children then sit at -3 and 1.
  for (ColliderSlot* m : s.members) {
    Transform& mt = m->owner->transform();
    Vec3 centre = mt.position() + mt.rotation() * Scale(m->owner->center, mt.lossyScale());
    Vec3 lp = inv * (centre - pb);
    Quat lq = (inv * mt.rotation()).Normalized();
    locals.push_back(Pose(lp, lq));
    com += lp * m->volume;
    total += m->volume;
  }
  if (total > 0) com = com / total;
  s.com = ToBt(com);
  for (size_t i = 0; i < s.members.size(); ++i) {
    btTransform lt = locals[i];
    // Bullet takes the compound's origin as the centre of mass, so the children are shifted around
    // it.
    lt.setOrigin(lt.getOrigin() - s.com);
    compound->addChildShape(lt, s.members[i]->shape.get());
    s.members[i]->child = static_cast<int>(i);
  }

  // Mass and inertia are placeholders here; ApplyBodySettings sets the real ones before the body
  // joins the world.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(0, 0, 0));
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&s);
  body->setUserIndex(kBodySolid);
  body->setUserIndex2(static_cast<int>(s.id));
  body->setFriction(kFriction);
  // The Bullet pose is that of the centre of mass, not of the object; WriteBack applies the
  // opposite offset.
  btTransform pose = Pose(pb, qb) * btTransform(btQuaternion::getIdentity(), s.com);
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  s.compound = std::move(compound);
  s.body = std::move(body);
  // Marks this pose as known, so the next SyncPoses does not take it for a move by game code.
  s.lastPos = pb;
  s.lastRot = qb;
  ApplyBodySettings(s);
  if (!r.kinematic_) {
    s.body->setLinearVelocity(ToBt(v));
    s.body->setAngularVelocity(ToBt(w));
  }
}

void WorldImpl::ApplyBodySettings(BodySlot& s) {
  btRigidBody* b = s.body.get();
  if (!b) return;
  RigidBody& r = *s.owner;
  // The body is taken out and added again because Bullet sorts bodies and filters pairs by their
  // flags on entry. A change to kinematic would otherwise leave old pairs in place.
  if (b->isInWorld()) world_->removeRigidBody(b);
  int flags = b->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (r.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // A body without colliders still moves under forces and gravity but touches nothing; the mask of
  // 0 below also keeps it out of pairs.
  if (s.members.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b->setCollisionFlags(flags);

  const float mass = r.kinematic_ ? 0.0f : std::max(r.mass_, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (s.members.empty()) {
      // An empty compound has no extent to derive inertia from, so a sphere of radius 0.5 is used:
      // mass 1 gives 0.4 x 1 x 0.25 = 0.1 per axis.
      btSphereShape(0.5f).calculateLocalInertia(mass, inertia);
    } else {
      s.compound->calculateLocalInertia(mass, inertia);
    }
  }
  b->setMassProps(mass, inertia);
  b->updateInertiaTensor();

  b->setFlags(r.useGravity_ ? (b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b->getFlags() | BT_DISABLE_WORLD_GRAVITY));
  // Bullet scales velocity by (1 - damping) to the power dt, so this form yields exp(-drag x dt)
  // at any step size. Drag 1 becomes a damping of about 0.63 and leaves about 37% of the speed
  // after one second.
  b->setDamping(1.0f - std::exp(-std::max(r.drag_, 0.0f)), 1.0f - std::exp(-std::max(r.angularDrag_, 0.0f)));
  const uint32_t c = r.constraints_;
  b->setLinearFactor(btVector3(c & FreezePositionX ? 0.f : 1.f, c & FreezePositionY ? 0.f : 1.f,
                               c & FreezePositionZ ? 0.f : 1.f));
  b->setAngularFactor(btVector3(c & FreezeRotationX ? 0.f : 1.f, c & FreezeRotationY ? 0.f : 1.f,
                                c & FreezeRotationZ ? 0.f : 1.f));

  world_->addRigidBody(b, kBodySolid, s.members.empty() ? 0 : kAllGroups);
  // After adding: the world puts mass-less bodies to sleep and sets gravity.
  b->setGravity(r.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  if (r.kinematic_) {
    // A kinematic body must stay awake for its moves to be picked up at every step.
    b->forceActivationState(DISABLE_DEACTIVATION);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // Forced, because a body that was kinematic carries DISABLE_DEACTIVATION, which the ordinary
    // state setter does not replace.
    b->forceActivationState(ACTIVE_TAG);
    b->activate(true);
  }
}

// ---- stepping ------------------------------------------------------------

void WorldImpl::SyncPoses(float dt) {
  (void)dt;
  for (BodySlot* s : liveBodies_) {
    btRigidBody* b = s->body.get();
    if (!b) continue;
    Transform& t = s->owner->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    // WriteBack stored the last pose it wrote, so a difference means game code moved the
    // transform. An explicit move request then overrides the transform's value.
    bool moved = !(p == s->lastPos) || !(q == s->lastRot);
    if (s->hasMovePos) { p = s->movePos; moved = true; }
    if (s->hasMoveRot) { q = s->moveRot; moved = true; }
    if (s->owner->kinematic_) {
      // The interpolation pose is left where it was; Bullet derives the kinematic velocity from
      // the gap between the two, and that velocity pushes things in the way.
      b->setWorldTransform(Pose(p, q.Normalized()) * btTransform(btQuaternion::getIdentity(), s->com));
    } else if (moved) {
      btTransform pose = Pose(p, q.Normalized()) * btTransform(btQuaternion::getIdentity(), s->com);
      b->setWorldTransform(pose);
      // Both poses are set for a dynamic body, so the jump counts as a placement rather than as
      // motion.
      b->setInterpolationWorldTransform(pose);
      b->activate(true);
    }
    // With a request pending, the last pose is left for WriteBack to record after the step.
    if (!s->hasMovePos && !s->hasMoveRot) {
      s->lastPos = p;
      s->lastRot = q;
    }
  }
  for (ColliderSlot* s : liveColliders_) {
    if (!s->inWorld) continue;
    Collider& c = *s->owner;
    // Changes to the transform or fields of a static collider are not looked for here; it has to
    // be queued in another way.
    if (c.isStatic) continue;
    Transform& t = c.transform();
    // Shape fields can be written without a call to the world, so comparing keys is how such edits
    // are found.
    if (!(s->key == c.ShapeKey()) || !(s->scale == AbsVec(t.lossyScale()))) {
      Queue(*s);
      continue;
    }
    if (s->body) continue;  // members ride on their body
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (p == s->pos && q == s->rot) continue;
    s->pos = p;
    s->rot = q;
    PlaceObject(*s);
    // The object sleeps or stands still as far as Bullet knows, so its broadphase box is refreshed
    // by hand.
    world_->updateSingleAabb(s->object.get());
  }
  if (!dirtyColliders_.empty() || !dirtyBodies_.empty()) Flush();
}

void WorldImpl::WriteBack() {
  for (BodySlot* s : liveBodies_) {
    btRigidBody* b = s->body.get();
    if (!b) continue;
    Transform& t = s->owner->transform();
    const bool kinematic = s->owner->kinematic_;
    const bool moveRequested = s->hasMovePos || s->hasMoveRot;
    s->hasMovePos = s->hasMoveRot = false;
    // Without a request the transform is the source of a kinematic body's pose, and there is
    // nothing to write.
    if (kinematic && !moveRequested) continue;
    if (!kinematic && !b->isActive()) continue;
    // Removes the centre of mass offset: with com (0, 1, 0), no rotation and Bullet's origin at y
    // = 5, the object lands at y = 4.
    btTransform pose = b->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -s->com);
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Read back rather than copied from pose, since rounding in the transform would otherwise look
    // like a move at the next step.
    s->lastPos = t.position();
    s->lastRot = t.rotation();
  }
}

void WorldImpl::GatherPairs() {
  current_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!((a->getUserIndex() | b->getUserIndex()) & (kStaticTrigger | kBodyTrigger))) continue;
    // Contacts with a body can belong to different members, so all points are examined; otherwise
    // the first touching point settles the pair.
    const bool compound = (a->getUserIndex() | b->getUserIndex()) & kBodySolid;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet keeps points for shapes that are near but apart, and these are not overlaps.
      if (pt.getDistance() > 0) continue;
      ColliderSlot* sa = SlotOf(a, pt.m_index0);
      ColliderSlot* sb = SlotOf(b, pt.m_index1);
      if (!sa || !sb || sa == sb || !sa->live || !sb->live) continue;
      if (sa->id > sb->id) std::swap(sa, sb);
      // The smaller id goes into the high half, so a pair has the same key whichever side Bullet
      // lists first. Ids 3 and 7 give 3 x 2^32 + 7.
      current_.push_back({(uint64_t(sa->id) << 32) | sb->id, sa, sb});
      if (!compound) break;
    }
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                 current_.end());

  events_.clear();
  size_t i = 0, j = 0;
  // Walks the old and new lists together in key order. Old {A, B} against new {B, C} gives leave
  // A, nothing for B and enter C.
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
      events_.push_back({pairs_[i].a->owner, pairs_[i].b->owner, false});
      ++i;
    } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
      events_.push_back({current_[j].a->owner, current_[j].b->owner, true});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  pairs_.swap(current_);
}

void WorldImpl::Deliver() {
  auto alive = [](Collider* c) { return c && c->slot_ && c->slot_->live && c->slot_->inWorld; };
  for (size_t i = 0; i < events_.size(); ++i) {
    TriggerEvent& e = events_[i];
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A handler earlier in this loop may have disabled or destroyed either collider; such an event
    // is dropped.
    if (!alive(a) || !alive(b)) continue;
    if (e.enter) a->gameObject().DeliverTriggerEnter(*b);
    else a->gameObject().DeliverTriggerLeave(*b);
    // The handles are read again because the first delivery may have destroyed one of the two.
    a = e.a.get();
    b = e.b.get();
    if (!alive(a) || !alive(b)) continue;
    if (e.enter) b->gameObject().DeliverTriggerEnter(*a);
    else b->gameObject().DeliverTriggerLeave(*a);
  }
  events_.clear();
}

void WorldImpl::Step(float dt) {
  ++steps_;
  Flush();
  if (!(gravity_ == Physics::gravity)) {
    gravity_ = Physics::gravity;
    world_->setGravity(ToBt(gravity_));
    for (BodySlot* s : liveBodies_)
      if (s->body && s->owner->useGravity_) s->body->activate(true);
  }
  SyncPoses(dt);
  // With 0 substeps Bullet advances once by exactly dt instead of dividing the time itself.
  world_->stepSimulation(dt, 0);
  WriteBack();
  // Pairs are read after the poses are written and handlers run last, so they see the new
  // transforms, and what they enable waits for the next Flush.
  GatherPairs();
  Deliver();
}

// ---- lookups -------------------------------------------------------------

ColliderSlot* WorldImpl::SlotOf(const btCollisionObject* obj, int child) const {
  if (!obj) return nullptr;
  // The user index tells what the user pointer refers to: a BodySlot for a body, a ColliderSlot
  // for anything else.
  if (obj->getUserIndex() & kBodySolid) {
    auto* b = static_cast<BodySlot*>(obj->getUserPointer());
    if (!b || b->members.empty()) return nullptr;
    // The compound's child order matches members after a rebuild. An index outside the list, such
    // as -1 when a ray gives no child, falls back to the first member.
    if (child >= 0 && static_cast<size_t>(child) < b->members.size()) return b->members[static_cast<size_t>(child)];
    return b->members.front();
  }
  return static_cast<ColliderSlot*>(obj->getUserPointer());
}

Bounds WorldImpl::BoundsOf(const ColliderSlot& s) const {
  // Does not flush: a collider still waiting to be resolved, or a member not yet in its compound,
  // gives empty bounds.
  if (!s.inWorld || !s.shape) return {};
  btVector3 lo, hi;
  if (s.body) {
    if (!s.body->body || !s.body->compound || s.child < 0 || s.child >= s.body->compound->getNumChildShapes())
      return {};
    // Uses Bullet's pose for the body, so a transform moved since the last step does not count
    // yet.
    btTransform t = s.body->body->getWorldTransform() * s.body->compound->getChildTransform(s.child);
    s.shape->getAabb(t, lo, hi);
  } else if (s.object) {
    s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
  } else {
    return {};
  }
  return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

WorldImpl& World() { return PhysicsWorld::Get().impl(); }

}  // namespace rt::physics_detail
