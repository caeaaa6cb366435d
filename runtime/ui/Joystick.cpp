/*
 * Turns thumb deflection and drags into input axis values. A screen point becomes a deflection,
 * which SetInput limits and stores before Write passes it to the axes. The stored value is
 * separate from the axes, so disabling can zero them and enabling can write it back.
 */
#include "ui/Joystick.h"

#include "core/SceneObject.h"
#include "loop/Input.h"
#include "ui/PlayerInput.h"
#include "ui/RectTransform.h"

namespace rt {

void Joystick::SetInput(Vec2 in) {
  const Vec2 asked = in;  // reported as given, so playing it back normalises the same way
  const float len = in.Length();
  // Keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8). Since the comparison below
  // uses this result, (6, 8) afterwards counts as no change.
  if (len > 1.0f) in = in / len;
  // Only a change is the player's doing; the same input again just rewrites the axes.
  if (in != input_) {
    // Lives until the return, so the report spans both the stored change and the axis write.
    ui::detail::ReportInput report(ui::PlayerAction::Stick, *this, asked);
    input_ = in;
    if (isActiveAndEnabled()) Write();
    return;
  }
  if (isActiveAndEnabled()) Write();
}

void Joystick::SetInputFromScreen(Vec2 screenPoint, Vec2 screenSize) {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->ScreenRect(screenSize);
  // With a width of 200 and handleRange 0.5, full deflection lies 50 pixels out, so 25 pixels
  // gives 0.5.
  const Vec2 half = r.size() * (0.5f * handleRange);
  if (half.x <= 0 || half.y <= 0) return;
  const Vec2 d = screenPoint - r.center();
  SetInput({d.x / half.x, d.y / half.y});
}

void Joystick::Write() const {
  Vec2 v = input_;
  // A plain cutoff with no rescaling: at deadZone 0.2, a length of 0.19 writes 0 and 0.21 stays
  // 0.21.
  if (v.Length() < deadZone) v = {};
  Input::SetAxis(horizontalAxis, v.x);
  Input::SetAxis(verticalAxis, v.y);
}

void Joystick::OnEnable() { Write(); }

void Joystick::OnDisable() {
  Input::SetAxis(horizontalAxis, 0.0f);
  Input::SetAxis(verticalAxis, 0.0f);
}

void Joystick::Describe(Json& out) const {
  out["input"] = {input_.x, input_.y};
  out["active"] = isActiveAndEnabled();
}

void TouchField::SetDrag(float dx) {
  if (dx != drag_) {
    ui::detail::ReportInput report(ui::PlayerAction::Look, *this, {dx, 0});
    drag_ = dx;
    if (isActiveAndEnabled()) Input::SetAxis(axis, dx);
    return;
  }
  if (isActiveAndEnabled()) Input::SetAxis(axis, dx);
}

void TouchField::OnEnable() { Input::SetAxis(axis, drag_); }
void TouchField::OnDisable() { Input::SetAxis(axis, 0.0f); }

void TouchField::Describe(Json& out) const {
  out["drag"] = drag_;
  out["active"] = isActiveAndEnabled();
}

}  // namespace rt
