#pragma once
// A walker on the navigation mesh, riding a crowd agent: it steers along its
// path, keeps to the mesh surface, avoids other agents and moves its object's
// transform every frame. A disabled agent leaves the crowd and stops moving
// the transform. Moving the transform from game code places the agent there.
//
// The tuning fields may be changed at any time; they apply from the next frame.
#include <cstdint>

#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

namespace nav_detail {
struct AgentSlot;
class NavImpl;
}  // namespace nav_detail

class NavAgent : public Component {
 public:
  ~NavAgent() override;

  float speed = 3.5f;           // metres per second
  float angularSpeed = 120.0f;  // degrees per second, when turning to face the way
  float acceleration = 8.0f;    // metres per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;      // the transform sits this far above the mesh
  bool updateRotation = true;   // face the velocity

  // Heads for the point; a point off the mesh is replaced by the nearest
  // reachable one. False when no mesh is near enough to place it at all.
  bool SetDestination(Vec3 target);
  Vec3 destination() const;
  // Halts at once, keeping the destination; clearing it resumes the path.
  void SetStopped(bool stopped);
  bool isStopped() const { return stopped_; }
  void ResetPath();

  Vec3 velocity() const;
  Vec3 desiredVelocity() const;
  // Along the path to the destination; the straight distance while the path
  // is being found, 0 without a destination.
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  bool isOnNavMesh() const;
  // Moves to the nearest mesh point at once and drops the path.
  bool Warp(Vec3 position);

  void Describe(Json& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class nav_detail::NavImpl;
  nav_detail::AgentSlot* slot_ = nullptr;
  bool stopped_ = false;
};

}  // namespace rt
