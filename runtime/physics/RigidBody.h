#pragma once
// A simulated body. Its colliders are the non-trigger colliders on its object
// and on children that have no body of their own. After every physics step
// the body writes its pose to the object's transform; when game code moves
// the transform, the body is moved there at the next step (a kinematic body
// simply follows its transform, or MovePosition / MoveRotation).
//
// Settings may be changed before the body is in the world and take effect
// when it enters.
#include <cstdint>

#include "core/Component.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace rt {

namespace physics_detail {
struct BodySlot;
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  Force,           // mass * distance / s^2, spread over the step
  Acceleration,    // distance / s^2, spread over the step, mass ignored
  Impulse,         // mass * distance / s, at once
  VelocityChange,  // distance / s, at once, mass ignored
};

// Axis locks.
enum RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t c);
  bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
  void SetFreezeRotation(bool on);

  // World-space, metres per second. A kinematic body reports the velocity of
  // its last move and ignores SetVelocity.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // World-space, radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);

  // Ignored by kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddImpulse(Vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // Where the body is in the simulation (the transform after each step).
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body at the next step (kinematic bodies sweep there, pushing
  // what is in the way; dynamic bodies are placed there).
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  bool inWorld() const;
  void Describe(Json& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::WorldImpl;
  void Push();  // settings to the simulation, when in it
  physics_detail::BodySlot* slot_ = nullptr;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  uint32_t constraints_ = None;
  Vec3 velocity_{};         // kept while out of the world
  Vec3 angularVelocity_{};
};

}  // namespace rt
