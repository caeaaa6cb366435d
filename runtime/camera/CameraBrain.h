#pragma once
// The rendering camera. Shows the live camera: the enabled camera with the
// highest priority (the most recently enabled among equals), blending from
// the previous pose when the live camera changes. The brain writes the final
// pose to its own object's transform each frame after OnLateFrame, so the
// main camera's transform is what game code reads for "camera forward".
//
// One brain is the main one: the most recently enabled.
#include <string>
#include <vector>

#include "camera/CameraBase.h"
#include "camera/CameraPose.h"
#include "core/Component.h"
#include "core/Object.h"

namespace rt {

class CameraBrain : public Component {
 public:
  struct CustomBlend {
    std::string from;  // camera object name, "*" for any
    std::string to;
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 1.0f;
  };

  float defaultBlendTime = 1.0f;  // seconds; 0 cuts
  BlendStyle defaultBlendStyle = BlendStyle::EaseInOut;
  std::vector<CustomBlend> customBlends;
  bool ignoreTimeScale = false;  // blends and damping in unscaled time

  static CameraBrain* Main();

  const CameraPose& pose() const { return pose_; }
  CameraBase* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }
  float blendProgress() const;  // 0..1, 1 when not blending

  // Picks the live camera and moves. The camera system calls this once a
  // frame for the main brain.
  void UpdateBrain(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Json& out) const override;

 private:
  CameraBase* PickLive() const;
  void BlendFor(const CameraBase* from, const CameraBase* to, BlendStyle& style, float& time) const;

  CameraPose pose_;
  Ref<CameraBase> live_;
  bool hasPose_ = false;
  bool blending_ = false;
  CameraPose blendFrom_;
  BlendStyle blendStyle_ = BlendStyle::EaseInOut;
  float blendTime_ = 0;
  float blendElapsed_ = 0;
  uint64_t stamp_ = 0;
};

namespace camera {
// The dump's "camera" section: the live camera and the brain's pose.
void WriteDump(Json& out);
}  // namespace camera

}  // namespace rt
