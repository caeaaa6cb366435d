/*
 * Fades an image's alpha, each run of Blur flipping isActive to pick the direction. blurIt starts
 * a run, or sets reset when one is marked as running. Blur looks at reset after each step and
 * answers through Resat.
 */
#include "hud/BlurEffect.h"

#include "core/SceneObject.h"
#include "math/MathUtil.h"
#include "ui/Image.h"

namespace game {

void BlurEffect::OnCreate() { RegisterOperation("blurIt", [this] { blurIt(); }); }

void BlurEffect::OnBegin() { img = gameObject().GetComponent<rt::Image>(); }

void BlurEffect::blurIt() {
  if (!isBlurring)
    StartRoutine(Blur());
  else
    reset = true;
}

rt::Routine BlurEffect::Blur() {
  if (!img) img = gameObject().GetComponent<rt::Image>();
  if (img) col = img->color;
  isBlurring = true;
  isActive = !isActive;
  const float step = isActive ? 0.01f : -0.01f;
  while (isActive ? col.a < 1.0f : col.a > 0.0f) {
    col.a = rt::Clamp01(col.a + step);
    if (img) img->color = col;
    co_await rt::Wait(0.01f);
    if (reset) {
      Resat();
      break;
    }
  }
  isBlurring = false;
}

void BlurEffect::Resat() {
  // Blur flips isActive first, so false here makes the new run a fade-in.
  isActive = false;
  reset = false;
  StartRoutine(Blur());
}

void BlurEffect::Describe(rt::Json& out) const {
  out["alpha"] = col.a;
  out["isActive"] = isActive;
  out["isBlurring"] = isBlurring;
}

}  // namespace game
