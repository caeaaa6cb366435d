#pragma once
// A camera shot: follows a target at an offset and aims at another, with
// damping, and can pull in when something stands between the target and the
// lens. The shot writes its pose to its own transform each update.
#include <functional>

#include "camera/CameraBase.h"
#include "core/Object.h"
#include "core/Transform.h"

namespace rt {

class VirtualCamera : public CameraBase {
 public:
  enum class BindingMode {
    WorldSpace,               // followOffset in world axes
    LockToTargetWithWorldUp,  // in the target's heading (yaw only)
    LockToTarget,             // in the target's full rotation
  };

  Ref<Transform> follow;  // empty: the camera stays where its transform is
  Ref<Transform> lookAt;  // empty: the camera keeps its transform's rotation
  Vec3 followOffset{0.0f, 3.0f, -6.0f};
  BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
  Vec3 lookAtOffset{};  // added to the look-at target's position, world axes
  // Seconds to close about 99% of the gap; 0 is rigid.
  float positionDamping = 0.5f;
  float aimDamping = 0.0f;
  float fieldOfView = 60.0f;

  // Obstacle avoidance: sweeps the lens (a sphere of cameraRadius) from the
  // look-at (else follow) target to the wanted position and stops short of
  // the first solid collider that is not part of the targets' own object
  // trees (trunks, rocks, the terrain). The camera pulls in at once and eases
  // back out once the view clears.
  bool avoidObstacles = false;
  float cameraRadius = 0.3f;
  float minimumDistance = 0.5f;
  int obstacleLayers = ~0;  // SceneObject::layer bits that block the view
  int blockingTriggerLayers = 0;  // triggers on these layers block it too (foliage bodies pass through)
  float avoidRecovery = 0.6f;     // seconds to ease back out
  // Swing round the target to the nearest clear side instead of only pulling
  // in (shots whose angle is free, such as introductions).
  bool orbitToClear = false;
  // Replaces the physics ray cast (tests, special worlds): true with the hit
  // point when something lies on the segment from -> to. Null restores it.
  using ObstacleCast = std::function<bool(Vec3 from, Vec3 to, Vec3& hit)>;
  static void SetObstacleCast(ObstacleCast cast);

  void SetFollow(Transform* t) { follow = t; }
  void SetLookAt(Transform* t) { lookAt = t; }
  void SetFollowAndLookAt(Transform* t) { follow = t; lookAt = t; }

  // Where the shot wants the camera this frame, before damping.
  Vec3 DesiredPosition() const;

  // How far from `from` toward `to` the lens can go before it touches an
  // obstacle (the full distance when the way is clear).
  float ClearDistance(Vec3 from, Vec3 to) const;

  void UpdateCamera(float dt) override;
  void Snap() override;
  void Describe(Json& out) const override;

 private:
  Vec3 Avoid(Vec3 desired, float dt);
  bool CastPhysics(Vec3 from, Vec3 to, Vec3& hit) const;
  bool Blocked(Vec3 at) const;
  float avoidDistance_ = -1;  // the distance the lens keeps from its anchor, -1: unset
  float orbitAngle_ = 0;      // degrees swung round the target
  bool hadTarget_ = false;    // follow or look-at on the last update
};

}  // namespace rt
