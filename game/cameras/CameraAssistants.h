#pragma once
// Small helpers that move the points the virtual cameras follow or that must
// face the camera.
#include "core/Component.h"
#include "core/Object.h"
#include "math/Vec.h"

namespace rt {
class Transform;
}

namespace game {

// The point the ground and flight cameras follow: rides on the lion's head and
// turns with the player's horizontal look input.
class CamAssistant : public rt::Behaviour {
 public:
  rt::Ref<rt::Transform> Head;
  void OnBegin() override;
  void OnFrame() override;
  void Describe(rt::Json& out) const override;
};

// Circles the spot where the lion stood when it started, looking at the lion.
class RotateCam : public rt::Behaviour {
 public:
  rt::Ref<rt::Transform> target;
  float speedMod = 10;
  rt::Vec3 point{};
  void OnBegin() override;
  void OnFrame() override;
  void Describe(rt::Json& out) const override;
};

// Snaps its object onto its parent once.
class DirectionAssistant : public rt::Behaviour {
 public:
  void OnBegin() override;
};

// Keeps its object turned toward the main camera.
class Lookat : public rt::Behaviour {
 public:
  void OnPhysicsStep() override;
};

}  // namespace game
