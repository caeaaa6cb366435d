/*
 * Shows a FillBar either in one move or as a count that steps the shown value toward the bar's
 * value. FillAmount sets the speed and starts FillImage or DragImage, unless a count is already
 * running. The routines share CrntValue, speed and isRunning with the two entry methods, so a call
 * made mid-count steers the running routine instead of starting another.
 */
#include "hud/FillImageEffect.h"

#include <cmath>
#include <cstdio>

#include "core/SceneObject.h"
#include "hud/NumberText.h"
#include "log/Log.h"
#include "math/MathUtil.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace game {
namespace {

float Target(const FillBar& FB) { return rt::RoundToEven(FB.CurrentValue); }

// A ratio that stays a number when the bar has no maximum.
float Ratio(float value, float max) { return max > 0 ? value / max : 0.0f; }

// One counting step: heads for the target and lands on it rather than
// passing over it (shown values need not be whole numbers).
float Step(float crnt, float& speed, float target) {
  // A zero speed would never reach the target and the counting loop would not end, so it jumps
  // there.
  if (speed == 0) return target;
  // The target can move to the other side mid-count: at 80 with speed 1 and target 60, speed
  // becomes -1 and the next value is 79.
  if ((target - crnt) * speed < 0) speed = -speed;
  float next = crnt + speed;
  // Without this the value could hop back and forth over the target: 98.5 at speed 1 toward 100
  // gives 99.5, then 100.5, cut to 100.
  if ((speed > 0 && next > target) || (speed < 0 && next < target)) next = target;
  return next;
}

// "a / b" into the label, reusing its buffer: a bar counts up every step.
void ShowPair(rt::Text* t, const std::string& a, const std::string& b) {
  if (!t) return;
  t->text.assign(a);
  t->text.append(" / ");
  t->text.append(b);
}

void LogStart(const std::string& name, const char* what, float crnt, const FillBar& FB) {
  char line[256];
  std::snprintf(line, sizeof line, "%s%s, Crnt val : %s Fb.crnt : %s Fb.tot : %s", name.c_str(), what,
                FloatText(crnt).c_str(), FloatText(FB.CurrentValue).c_str(), FloatText(FB.MaxValue).c_str());
  rt::Log::Warn(line);
}

}  // namespace

void FillImageEffect::OnCreate() {
  if (auto* obj = myFillObj.get()) {
    myFillImg = obj->GetComponent<rt::Image>();
    RT = obj->GetComponent<rt::RectTransform>();
    if (RT) Width = RT->width();
  }
}

void FillImageEffect::FillAmountDirect(const FillBar& FB) {
  CrntValue = Target(FB);
  if (isRunning) return;
  if (fillImgType == FillImgType::Fill) {
    ShowPair(myText.get(), BarText(CrntValue), BarText(FB.MaxValue));
    if (myFillImg) myFillImg->fillAmount = FB.getFill();
  } else {
    // The image slides left as the bar empties: with Width 200, a full bar sits at 0, a half-full
    // one at -100 and an empty one at -200.
    if (RT) RT->anchoredPosition = {Width * Ratio(CrntValue, FB.MaxValue) - Width, 0};
    ShowPair(myText.get(), BarText(CrntValue), BarText(FB.MaxValue));
  }
}

void FillImageEffect::FillAmount(const FillBar& FB, int SpeedMultiplier) {
  const float m = static_cast<float>(SpeedMultiplier);
  speed = CrntValue < FB.CurrentValue ? m : -m;
  // A running count takes the new speed but goes on reading the bar it was started with.
  if (isRunning) return;
  if (fillImgType == FillImgType::Drag)
    StartRoutine(DragImage(&FB));
  else
    StartRoutine(FillImage(&FB));
}

rt::Routine FillImageEffect::FillImage(const FillBar* FB) {
  LogStart(gameObject().name, " FillAmount", CrntValue, *FB);
  isRunning = true;
  while (CrntValue != Target(*FB)) {
    co_await rt::NextPhysicsStep();
    if (myFillImg) myFillImg->fillAmount = Ratio(CrntValue, FB->MaxValue);
    ShowPair(myText.get(), WholeText(CrntValue), WholeText(FB->MaxValue));
    CrntValue = Step(CrntValue, speed, Target(*FB));
  }
  // The loop stops on the rounded target, so a bar at 49.6 counts to 50 and then settles on its
  // exact 49.6 here.
  CrntValue = FB->CurrentValue;
  ShowPair(myText.get(), BarText(CrntValue), BarText(FB->MaxValue));
  if (myFillImg) myFillImg->fillAmount = FB->getFill();
  isRunning = false;
}

rt::Routine FillImageEffect::DragImage(const FillBar* FB) {
  LogStart(gameObject().name, "DragImage", CrntValue, *FB);
  isRunning = true;
  while (CrntValue != Target(*FB)) {
    co_await rt::NextPhysicsStep();
    CrntValue = Step(CrntValue, speed, Target(*FB));
    const float shown = rt::Clamp(CrntValue, 0.0f, std::fmax(FB->MaxValue, 0.0f));
    if (RT) RT->anchoredPosition = {Width * Ratio(shown, FB->MaxValue) - Width, 0};
    ShowPair(myText.get(), BarText(CrntValue), BarText(FB->MaxValue));
  }
  isRunning = false;
}

void FillImageEffect::Describe(rt::Json& out) const {
  out["fillImgType"] = fillImgType == FillImgType::Fill ? "Fill" : "Drag";
  out["CrntValue"] = CrntValue;
  out["speed"] = speed;
  out["isRunning"] = isRunning;
  out["Width"] = Width;
}

}  // namespace game
