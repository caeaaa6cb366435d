/*
 * Reads and sets the engine's one TimeState for game code; the double clocks are narrowed to float
 * on the way out.
 */
#include "loop/Time.h"

#include "loop/Engine.h"

namespace rt::Time {

float deltaTime() { return Engine::Get().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float time() { return static_cast<float>(Engine::Get().time().time); }
float unscaledTime() { return static_cast<float>(Engine::Get().time().unscaledTime); }
float timeScale() {
  const TimeState& t = Engine::Get().time();
  return t.holds ? 0.0f : t.timeScale;
}
void SetTimeScale(float scale) { Engine::Get().time().timeScale = scale < 0 ? 0 : scale; }
// Reasons are separate bits: with Background (1) and FullScreen (2) both held, holds is 3, and
// releasing Background leaves 2, so timeScale() still returns 0.
void SetHeld(Hold reason, bool held) {
  unsigned& h = Engine::Get().time().holds;
  const unsigned bit = static_cast<unsigned>(reason);
  h = held ? (h | bit) : (h & ~bit);
}
bool IsHeld(Hold reason) { return (Engine::Get().time().holds & static_cast<unsigned>(reason)) != 0; }
float fixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
void SetFixedDeltaTime(float dt) { Engine::Get().time().fixedDeltaTime = dt; }
uint64_t frameCount() { return Engine::Get().time().frameCount; }

}  // namespace rt::Time
