/*
 * Routes each pointer to the control it first touched. Down picks the target and stores a capture
 * under the pointer's id, Move drives it, and Up finishes it and erases the capture. Look drags,
 * focus requests and blur do not act here: they collect in members until the matching Take method
 * reads and clears them.
 */
#include "input/PointerRouter.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "math/MathUtil.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"
#include "ui/UiQuery.h"

namespace app {

using rt::Vec2;

// The result points into captures_, so adding or erasing a capture makes it stale.
PointerRouter::Capture* PointerRouter::Find(int id) {
  for (Capture& c : captures_)
    if (c.id == id) return &c;
  return nullptr;
}

void PointerRouter::SlideTo(rt::Slider& s, Vec2 p, Vec2 screen) {
  auto* rtf = s.gameObject().GetComponent<rt::RectTransform>();
  if (!rtf) return;
  rt::Rect r = rtf->ScreenRect(screen);
  float t = 0;
  switch (s.direction) {
    case rt::Slider::Direction::LeftToRight: t = (p.x - r.x) / std::max(r.width, 1.0f); break;
    case rt::Slider::Direction::RightToLeft: t = 1 - (p.x - r.x) / std::max(r.width, 1.0f); break;
    case rt::Slider::Direction::BottomToTop: t = (p.y - r.y) / std::max(r.height, 1.0f); break;
    case rt::Slider::Direction::TopToBottom: t = 1 - (p.y - r.y) / std::max(r.height, 1.0f); break;
  }
  // Dragging past either end of the track holds the slider at its limit.
  t = rt::Clamp01(t);
  // With a range of 0 to 10, a pointer a quarter along a RightToLeft track has t = 0.75 and slides
  // to 7.5.
  s.Slide(s.minValue + (s.maxValue - s.minValue) * t);
}

void PointerRouter::Down(int id, Vec2 p, Vec2 screen) {
  // An id that is still down is finished first, which may click its button, so no id ever has two
  // captures.
  if (Find(id)) Up(id, p, screen);
  rt::ui::Hit hit = rt::ui::Raycast(p, screen);
  Capture c;
  c.id = id;
  c.last = p;
  rt::Joystick* stick = nullptr;
  // The search climbs from the hit object through its parents, so touching a child of the joystick
  // counts. It comes before the selectable checks and wins over them.
  for (rt::SceneObject* o = hit.object; o && !stick; o = o->parentObject()) stick = o->GetComponent<rt::Joystick>();
  if (stick) {
    c.kind = Kind::Joystick;
    c.joystick = stick;
    stick->SetInputFromScreen(p, screen);
  } else if (auto* b = dynamic_cast<rt::Button*>(hit.selectable); b && b->IsInteractable()) {
    c.kind = Kind::Button;
    c.button = b;
    b->Press();
  } else if (auto* t = dynamic_cast<rt::Toggle*>(hit.selectable); t && t->IsInteractable()) {
    c.kind = Kind::Toggle;
    c.toggle = t;
  } else if (auto* s = dynamic_cast<rt::Slider*>(hit.selectable); s && s->IsInteractable()) {
    c.kind = Kind::Slider;
    c.slider = s;
    SlideTo(*s, p, screen);
  } else if (auto* f = dynamic_cast<rt::InputField*>(hit.selectable); f && f->IsInteractable()) {
    // A field stores no capture, so later Move and Up calls for this id find nothing and return. A
    // newer tap on a field replaces a request not yet taken.
    focusRequest_ = f;
    return;
  } else if (hit.selectable) {
    return;  // a locked control swallows the touch
  } else {
    // Empty screen or the look area: dragging turns the view.
    c.kind = Kind::Look;
    blur_ = true;
  }
  captures_.push_back(c);
}

void PointerRouter::Move(int id, Vec2 p, Vec2 screen) {
  Capture* c = Find(id);
  if (!c) return;
  switch (c->kind) {
    case Kind::Joystick:
      if (rt::Joystick* j = c->joystick.get()) j->SetInputFromScreen(p, screen);
      break;
    case Kind::Slider:
      if (rt::Slider* s = c->slider.get()) SlideTo(*s, p, screen);
      break;
    case Kind::Look:
      // Only the step since the last point is added: x going 100, 130, 120 adds 30 then -10, 20 in
      // all. Several look pointers add into the same sum.
      lookPixels_ += p.x - c->last.x;
      break;
    default:
      break;
  }
  c->last = p;
}

void PointerRouter::Up(int id, Vec2 p, Vec2 screen) {
  Capture* c = Find(id);
  if (!c) return;
  switch (c->kind) {
    case Kind::Button:
      if (rt::Button* b = c->button.get()) {
        // A click counts when the finger lifts over the button it pressed.
        if (rt::ui::HitTest(p, screen) == b) b->Click();
        // Release follows Click, and also runs when the finger slid off, so the button does not
        // stay pressed.
        b->Release();
      }
      break;
    case Kind::Toggle:
      if (rt::Toggle* t = c->toggle.get()) {
        rt::ui::Hit hit = rt::ui::Raycast(p, screen);
        // The toggle got no call on Down; it changes only if the pointer lifts over it.
        if (hit.selectable == t) t->Click();
      }
      break;
    case Kind::Joystick:
      if (rt::Joystick* j = c->joystick.get()) j->Release();
      break;
    default:
      break;
  }
  // c points into the vector's storage, so its distance from data() is the index to erase.
  captures_.erase(captures_.begin() + (c - captures_.data()));
}

void PointerRouter::CancelAll() {
  // Nothing is clicked here, and toggles and sliders keep their state. A pending focus request or
  // blur also survives.
  for (Capture& c : captures_) {
    if (rt::Button* b = c.button.get()) b->Release();
    if (rt::Joystick* j = c.joystick.get()) j->Release();
  }
  captures_.clear();
  lookPixels_ = 0;
}

float PointerRouter::TakeLookPixels() {
  float v = lookPixels_;
  lookPixels_ = 0;
  return v;
}

bool PointerRouter::HoldsJoystick() const {
  for (const Capture& c : captures_)
    if (c.kind == Kind::Joystick && c.joystick) return true;
  return false;
}

rt::InputField* PointerRouter::TakeFocusRequest() {
  rt::InputField* f = focusRequest_.get();
  // Cleared so that one tap is handed out once.
  focusRequest_.reset();
  return f;
}

bool PointerRouter::TakeBlur() {
  bool b = blur_;
  blur_ = false;
  return b;
}

}  // namespace app
