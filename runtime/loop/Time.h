#pragma once
// Game time, as the frame loop advances it.
#include <cstdint>

namespace rt {

struct TimeState {
  double time = 0;             // scaled seconds since start
  double unscaledTime = 0;     // real (or simulated real) seconds since start
  float deltaTime = 0;         // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;         // the game's own setting
  unsigned holds = 0;          // Time::Hold bits; any bit stops scaled time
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
// 0 while anything holds time, else the game's setting.
float timeScale();
// The game's setting; it applies again once nothing holds time.
void SetTimeScale(float scale);
// Who stops scaled time from outside the game's own pause: the application
// in the background, a full-screen ad. Each reason is held and released on
// its own; the game's time scale is left as it was.
enum class Hold : unsigned { Background = 1u << 0, FullScreen = 1u << 1 };
void SetHeld(Hold reason, bool held);
bool IsHeld(Hold reason);
float fixedDeltaTime();
void SetFixedDeltaTime(float dt);
uint64_t frameCount();
}  // namespace Time

}  // namespace rt
