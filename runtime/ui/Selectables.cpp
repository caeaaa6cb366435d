/*
 * Implements the widgets a player operates. Button::Click and Press, Slider::Slide, Toggle::Click
 * and InputField::Type first ask IsInteractable and return false if refused, while SetValue,
 * SetIsOn and SetText skip that check so code can change a locked widget. Setters store the new
 * value before notifying, and stay silent when it equals the old one.
 */
#include <cmath>

#include "core/SceneObject.h"
#include "math/MathUtil.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/InputField.h"
#include "ui/OneLineText.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

namespace rt {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject()) &&
         !Canvas::BlockedByModal(gameObject());
}

void Selectable::Describe(Json& out) const {
  out["active"] = gameObject().activeInHierarchy();
  out["interactable"] = interactable;
  out["clickable"] = IsInteractable();
}

// --- Button

bool Button::Click() {
  if (!IsInteractable() || spent_) return false;
  // Set before the listeners run, so a listener that calls Click again is refused. OnEnable clears
  // it for the next show.
  if (oncePerShow) spent_ = true;
  onClick.Invoke();
  return true;
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  pressed_ = true;
  onDown.Invoke();
  return true;
}

// Does not ask IsInteractable, so a press begun before the button was locked still gets its onUp.
bool Button::Release() {
  if (!pressed_) return false;
  pressed_ = false;
  onUp.Invoke();
  return true;
}

void Button::OnEnable() { spent_ = false; }

void Button::OnDisable() {
  // A hidden button cannot stay held.
  if (pressed_) Release();
}

void Button::Describe(Json& out) const {
  Selectable::Describe(out);
  if (pressed_) out["pressed"] = true;
  if (spent_) out["spent"] = true;
}

// --- Slider

float Slider::Constrain(float v) const {
  // The limits may be given in either order; NaN becomes the lower one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  const float before = value();
  value_ = Constrain(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

// Constrained again on reading, because the public limits may have changed since value_ was
// stored.
float Slider::value() const { return Constrain(value_); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works for reversed limits: from 10 to 0, a value of 8 gives (8 - 10) / (0 - 10) = 0.2.
  return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t))); }

bool Slider::Slide(float v) {
  if (!IsInteractable()) return false;
  SetValue(v);
  return true;
}

bool Slider::SlideToScreenPoint(Vec2 p, Vec2 screenSize) {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || !IsInteractable()) return false;
  const Rect r = rt->ScreenRect(screenSize);
  // For a slider at x = 100, 200 pixels wide, a point at 150 gives 0.25, or 0.75 from right to
  // left. Points past the ends are clamped by SetNormalizedValue.
  float t = 0;
  switch (direction) {
    case Direction::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
    case Direction::RightToLeft: t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0; break;
    case Direction::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    case Direction::TopToBottom: t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0; break;
  }
  SetNormalizedValue(t);
  return true;
}

void Slider::Describe(Json& out) const {
  Selectable::Describe(out);
  out["value"] = value();
  out["minValue"] = minValue;
  out["maxValue"] = maxValue;
  if (wholeNumbers) out["wholeNumbers"] = true;
}

// --- Toggle

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::Describe(Json& out) const {
  Selectable::Describe(out);
  out["isOn"] = isOn_;
}

// --- InputField

std::string InputField::Limit(std::string t) const { return OneLineText(t, characterLimit); }

void InputField::SetText(std::string t) {
  t = Limit(std::move(t));
  // Compared after limiting, so input that differs only in what Limit removes raises no event.
  if (t == text_) return;
  text_ = std::move(t);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) { text_ = Limit(std::move(t)); }

bool InputField::Type(std::string t) {
  if (!IsInteractable()) return false;
  SetText(std::move(t));
  // Ends the edit even when the text stayed the same, so onEndEdit fires for each accepted entry.
  EndEdit();
  return true;
}

void InputField::EndEdit() {
  const std::string copy = text_;  // a listener may change the text
  onEndEdit.Invoke(copy);
}

void InputField::Describe(Json& out) const {
  Selectable::Describe(out);
  out["text"] = text_;
  if (characterLimit > 0) out["characterLimit"] = characterLimit;
}

}  // namespace rt
