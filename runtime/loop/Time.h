#pragma once
// Game time, as the frame loop advances it.
#include <cstdint>

namespace rt {

struct TimeState {
  double time = 0;             // scaled seconds since start
  double unscaledTime = 0;     // real (or simulated real) seconds since start
  float deltaTime = 0;         // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inPhysicsStep = false;
};

// Read-mostly access for game code.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
void SetFixedDeltaTime(float dt);
uint64_t frameCount();
}  // namespace Time

}  // namespace rt
