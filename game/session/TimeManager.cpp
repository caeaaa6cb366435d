/*
 * Counts a level's time down frame by frame and reports a loss to GameManager when it runs out.
 * SetTotalTime loads the time and shows the clock but does not start it: OnFrame does nothing
 * until IstimeStart is true.
 */
#include "session/TimeManager.h"

#include <cmath>

#include "core/SceneObject.h"
#include "loop/Time.h"
#include "session/GameManager.h"
#include "ui/Text.h"

namespace game {

TimeManager* TimeManager::Instance = nullptr;

void TimeManager::OnCreate() {
  if (TimerUI) TimerUI->SetActive(false);
  Instance = this;
  RemainingTime = 0;
}

void TimeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string TimeManager::ConvertTime(float t) {
  const long long s = static_cast<long long>(std::trunc(t));
  const long long m = s / 60, r = s % 60;
  std::string out;
  // Below ten minutes the minutes have a single digit: 599 gives "09 : 59", 600 gives "10 : 00".
  if (s < 600) out += '0';
  out += std::to_string(m);
  out += " : ";
  if (r < 10) out += '0';
  out += std::to_string(r);
  return out;
}

void TimeManager::ShowText(float t) {
  const int whole = static_cast<int>(std::trunc(t));
  if (whole == shownSeconds_ && TimerText && !TimerText->text.empty()) return;
  shownSeconds_ = whole;
  if (TimerText) TimerText->text = ConvertTime(t);
}

void TimeManager::SetTotalTime(float TT) {
  if (TimerUI) TimerUI->SetActive(true);
  TotalTime = RemainingTime = TT;
  // No whole second of a level time equals -1, so the text is written even when the new total
  // matches the second last shown.
  shownSeconds_ = -1;
  ShowText(TT);
}

void TimeManager::OnFrame() {
  if (!IstimeStart) return;
  // Tested before subtracting, so the frame that first shows "00 : 00" is drawn and the loss
  // follows on the next one.
  if (RemainingTime < 1) {
    IstimeStart = false;
    RemainingTime = 0;
    if (GameManager::Instance) GameManager::Instance->GameOver(false);
    return;
  }
  RemainingTime -= rt::Time::deltaTime();
  if (std::trunc(RemainingTime) >= 0) ShowText(RemainingTime);
}

void TimeManager::Describe(rt::Json& out) const {
  out["TotalTime"] = TotalTime;
  out["IstimeStart"] = IstimeStart;
  out["RemainingTime"] = RemainingTime;
  out["text"] = TimerText ? TimerText->text : ConvertTime(RemainingTime);
}

}  // namespace game
