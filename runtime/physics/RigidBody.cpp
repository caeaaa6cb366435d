/*
 * Keeps a body's settings and last known velocities in the component and mirrors them into Bullet
 * while the body is in the world. Most setters store the value first and then call Push, which
 * hands the whole set to ApplyBodySettings once a Bullet body exists. The velocity getters read
 * Bullet when they can and the stored copies otherwise. MovePosition and MoveRotation leave a
 * request in the slot, which the world applies at the next step.
 */
#include "physics/RigidBody.h"

#include "core/SceneObject.h"
#include "physics/detail/WorldImpl.h"

namespace rt {

using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::World;

// BodyDestroyed clears slot_, so this acts for a body that goes away without OnDestroy; a body
// that has no slot does not touch the world.
RigidBody::~RigidBody() {
  if (slot_) World().BodyDestroyed(*this);
}

void RigidBody::OnEnable() { World().BodyEnabled(*this); }
void RigidBody::OnDisable() { World().BodyDisabled(*this); }
void RigidBody::OnDestroy() { World().BodyDestroyed(*this); }

bool RigidBody::inWorld() const { return slot_ && slot_->live; }

void RigidBody::Push() {
  if (slot_ && slot_->live && slot_->body) World().ApplyBodySettings(*slot_);
}

void RigidBody::SetMass(float m) {
  // A NaN fails the comparison too and ends up at the minimum, which keeps the division by mass_
  // in AddForce defined.
  mass_ = m > 1e-4f ? m : 1e-4f;
  Push();
}

void RigidBody::SetIsKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  // Otherwise the stored speeds could come back when the body turns dynamic again.
  if (on) velocity_ = angularVelocity_ = Vec3{};
  Push();
}

void RigidBody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  Push();
}

void RigidBody::SetDrag(float d) {
  drag_ = d < 0 ? 0 : d;
  Push();
}

void RigidBody::SetAngularDrag(float d) {
  angularDrag_ = d < 0 ? 0 : d;
  Push();
}

void RigidBody::SetConstraints(uint32_t c) {
  constraints_ = c;
  Push();
}

void RigidBody::SetFreezeRotation(bool on) {
  SetConstraints(on ? (constraints_ | FreezeRotation) : (constraints_ & ~static_cast<uint32_t>(FreezeRotation)));
}

Vec3 RigidBody::velocity() const {
  if (btRigidBody* b = World().BulletBody(*this)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void RigidBody::SetVelocity(Vec3 v) {
  if (kinematic_) return;
  velocity_ = v;
  if (btRigidBody* b = World().BulletBody(*this)) {
    // The linear factor zeroes frozen axes: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
    b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
    b->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (btRigidBody* b = World().BulletBody(*this)) return FromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  angularVelocity_ = w;
  if (btRigidBody* b = World().BulletBody(*this)) {
    b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
    b->activate(true);
  }
}

void RigidBody::AddForce(Vec3 f, ForceMode mode) {
  if (kinematic_) return;
  // A body enabled this frame gets its Bullet body here, so a continuous force is not dropped.
  World().Flush();
  btRigidBody* b = World().BulletBody(*this);
  if (!b) {
    // Not simulated yet: instant changes still count, continuous ones have no step to act in.
    if (mode == ForceMode::Impulse) velocity_ += f / mass_;
    else if (mode == ForceMode::VelocityChange) velocity_ += f;
    return;
  }
  b->activate(true);
  const btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(v); break;
    // Dividing by the inverse mass multiplies by the mass: an acceleration of 3 on a body of mass
    // 2 gives a force of 6.
    case ForceMode::Acceleration: b->applyCentralForce(v / b->getInvMass()); break;
    case ForceMode::Impulse: b->applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + v * b->getLinearFactor()); break;
  }
}

void RigidBody::AddTorque(Vec3 t, ForceMode mode) {
  if (kinematic_) return;
  World().Flush();
  btRigidBody* b = World().BulletBody(*this);
  if (!b) return;
  b->activate(true);
  const btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(v); break;
    // The inverse of the inverse inertia tensor is the inertia itself, which turns an angular
    // acceleration into a torque.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * v); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(v); break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + v * b->getAngularFactor());
      break;
  }
}

Vec3 RigidBody::position() const {
  // A pending move is reported as if already done, until WriteBack clears the request.
  if (slot_ && slot_->hasMovePos) return slot_->movePos;
  return transform().position();
}

Quat RigidBody::rotation() const {
  if (slot_ && slot_->hasMoveRot) return slot_->moveRot;
  return transform().rotation();
}

// Records a target; a second call before the step replaces the first.
void RigidBody::MovePosition(Vec3 p) {
  auto& s = *physics_detail::World().SlotForBody(*this);
  s.hasMovePos = true;
  s.movePos = p;
}

void RigidBody::MoveRotation(Quat q) {
  auto& s = *physics_detail::World().SlotForBody(*this);
  s.hasMoveRot = true;
  s.moveRot = q.Normalized();
}

bool RigidBody::IsSleeping() const {
  btRigidBody* b = World().BulletBody(*this);
  return b && !kinematic_ && !b->isActive();
}

void RigidBody::WakeUp() {
  if (btRigidBody* b = World().BulletBody(*this)) b->activate(true);
}

void RigidBody::Sleep() {
  if (kinematic_) return;
  if (btRigidBody* b = World().BulletBody(*this)) {
    // Cleared first so that the old motion does not resume on waking.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
  }
}

void RigidBody::Describe(Json& out) const {
  Vec3 v = velocity();
  out["mass"] = mass_;
  out["isKinematic"] = kinematic_;
  out["useGravity"] = useGravity_;
  out["velocity"] = {v.x, v.y, v.z};
  if (constraints_ != None) out["constraints"] = constraints_;
  if (drag_ != 0) out["drag"] = drag_;
}

}  // namespace rt
