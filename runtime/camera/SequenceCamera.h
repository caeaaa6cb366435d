#pragma once
// Plays its child cameras one after another. Child i is live from the sum of
// the holds before it, blending in from the previous child over its own
// blend; the last child stays live (or, with loop, the sequence starts over
// after the last hold). The sequence restarts each time it is enabled.
#include <vector>

#include "camera/CameraBase.h"

namespace rt {

class SequenceCamera : public CameraBase {
 public:
  struct Instruction {
    float hold = 2.0f;   // seconds this child stays live before the next
    float blend = 1.0f;  // seconds of blending into this child
    BlendStyle style = BlendStyle::EaseInOut;
  };
  // One per child, in child order; children without one use defaultInstruction.
  std::vector<Instruction> instructions;
  Instruction defaultInstruction;
  bool loop = false;

  // Index among the child cameras, -1 with no children.
  int currentIndex() const { return current_; }
  CameraBase* currentCamera() const;
  bool IsBlending() const { return blendFrom_ >= 0; }
  float elapsed() const { return elapsed_; }

  void UpdateCamera(float dt) override;
  void Snap() override;
  void OnEnable() override;
  void Describe(Json& out) const override;

 private:
  const Instruction& InstructionFor(int i) const;
  CameraBase* Child(int i) const;
  int ChildCount() const;

  float elapsed_ = 0;
  float segmentStart_ = 0;  // when the current child became live
  int current_ = -1;
  int blendFrom_ = -1;
  CameraPose fromPose_;
};

}  // namespace rt
