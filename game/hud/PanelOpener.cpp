/*
 * Grows a panel to full scale in a routine started on each enable, timed by unscaled frame time,
 * then raises onOpened.
 */
#include "hud/PanelOpener.h"

#include "core/SceneObject.h"
#include "loop/Time.h"
#include "math/MathUtil.h"

namespace game {

void PanelOpener::OnEnable() { StartRoutine(Open()); }

rt::Routine PanelOpener::Open() {
  opening = true;
  float t = 0;
  while (t < duration) {
    const float s = rt::SmoothStep(0.6f, 1.0f, duration > 0 ? t / duration : 1.0f);
    transform().SetLocalScale({s, s, 1});
    co_await rt::NextFrame();
    t += rt::Time::unscaledDeltaTime();
  }
  // The last scale set in the loop may fall short of full; a zero duration comes straight here.
  transform().SetLocalScale({1, 1, 1});
  opening = false;
  onOpened.Raise();
}

void PanelOpener::Describe(rt::Json& out) const { out["opening"] = opening; }

}  // namespace game
