#pragma once
// Engine services with work at fixed points of the frame (physics, navigation,
// animation, camera brain, ad networks).
namespace rt {

class Scene;

class System {
 public:
  virtual ~System() = default;
  // Inside each physics step, after the behaviours' OnPhysicsStep.
  virtual void FixedStep(float dt) { (void)dt; }
  // After OnFrame and the frame's routines, before OnLateFrame.
  virtual void FrameUpdate(float dt, float unscaledDt) { (void)dt; (void)unscaledDt; }
  // After OnLateFrame, before rendering.
  virtual void LateUpdate(float dt, float unscaledDt) { (void)dt; (void)unscaledDt; }
  // The engine is being reset (tests) or shut down.
  virtual void Shutdown() {}
};

}  // namespace rt
