#pragma once
// What the camera brain can show: a virtual camera or a sequence of them.
// Cameras inside a sequence camera are played by the sequence, never picked
// by the brain on their own.
#include <cstdint>

#include "camera/CameraPose.h"
#include "core/Component.h"

namespace rt {

class CameraBase : public Component {
 public:
  int priority = 10;

  // The pose computed by the last update.
  const CameraPose& pose() const { return pose_; }
  // Moves the camera for this frame (the brain calls it once a frame for
  // every enabled camera; a sequence updates its children).
  virtual void UpdateCamera(float dt) = 0;
  // Forget damping history: the next update jumps to its target.
  virtual void Snap() { snap_ = true; }

  // Inside a sequence camera.
  bool IsManaged() const;
  // Order of enabling; ties of priority go to the latest.
  uint64_t activationStamp() const { return stamp_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Json& out) const override;

 protected:
  CameraPose pose_;
  bool snap_ = true;

 private:
  uint64_t stamp_ = 0;
  int registryIndex_ = -1;
  friend class CameraRegistry;
};

}  // namespace rt
