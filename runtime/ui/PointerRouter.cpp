#include "ui/PointerRouter.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "math/MathUtil.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Focus.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/Scrolling.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"
#include "ui/UiQuery.h"

namespace rt::ui {

namespace {

// A glide loses this share of its speed per second, e^-kFriction: a quick
// flick carries on for about a third of its speed's worth of pixels.
constexpr float kFriction = 3.0f;
// Speeds in screen heights per second: slower than this a list let go does
// not glide, and a glide ends.
constexpr float kGlideFrom = 0.25f;
constexpr float kGlideStop = 0.03f;
// A page swipe crosses this share of the screen's width.
constexpr float kSwipe = 0.12f;

// A list a finger may drag: shown on top and not locked.
ScrollView* DraggableList(const Hit& hit) {
  if (!hit.object) return nullptr;
  ScrollView* s = ScrollViewOf(*hit.object);
  if (!s || !s->isActiveAndEnabled() || !s->content) return nullptr;
  if (!CanvasGroup::AllowsInteraction(s->gameObject()) || Canvas::BlockedByModal(s->gameObject())) return nullptr;
  return s;
}

}  // namespace

float PointerRouter::DragSlop(Vec2 screen) { return std::max(8.0f, 0.015f * std::min(screen.x, screen.y)); }

PointerRouter::Capture* PointerRouter::Find(int id) {
  for (Capture& c : captures_)
    if (c.id == id) return &c;
  return nullptr;
}

void PointerRouter::SlideTo(Slider& s, Vec2 p, Vec2 screen) {
  auto* rtf = s.gameObject().GetComponent<RectTransform>();
  if (!rtf) return;
  Rect r = rtf->ScreenRect(screen);
  float t = 0;
  switch (s.direction) {
    case Slider::Direction::LeftToRight: t = (p.x - r.x) / std::max(r.width, 1.0f); break;
    case Slider::Direction::RightToLeft: t = 1 - (p.x - r.x) / std::max(r.width, 1.0f); break;
    case Slider::Direction::BottomToTop: t = (p.y - r.y) / std::max(r.height, 1.0f); break;
    case Slider::Direction::TopToBottom: t = 1 - (p.y - r.y) / std::max(r.height, 1.0f); break;
  }
  t = Clamp01(t);
  s.Slide(s.minValue + (s.maxValue - s.minValue) * t);
}

bool PointerRouter::StopGlide(const ScrollView* s) {
  const size_t before = glides_.size();
  std::erase_if(glides_, [s](const Glide& g) { return g.list.get() == s; });
  return glides_.size() != before;
}

void PointerRouter::Down(int id, Vec2 p, Vec2 screen) {
  if (Find(id)) Up(id, p, screen);
  Hit hit = Raycast(p, screen);
  Capture c;
  c.id = id;
  c.start = c.last = p;
  Joystick* stick = nullptr;
  for (SceneObject* o = hit.object; o && !stick; o = o->parentObject()) stick = o->GetComponent<Joystick>();
  ScrollView* list = stick ? nullptr : DraggableList(hit);
  c.list = list;
  // A touch that stops a gliding list only stops it.
  const bool caught = list && StopGlide(list);
  auto* button = dynamic_cast<Button*>(hit.selectable);
  if (stick) {
    c.kind = Kind::Joystick;
    c.joystick = stick;
    stick->SetInputFromScreen(p, screen);
  } else if (list && (caught || !hit.selectable || !hit.selectable->IsInteractable())) {
    // The list's own background, a locked row button, or a gliding list.
    c.kind = Kind::List;
    blur_ = !hit.selectable;
  } else if (button && button->IsInteractable()) {
    c.kind = Kind::Button;
    c.button = button;
    button->Press();
  } else if (auto* t = dynamic_cast<Toggle*>(hit.selectable); t && t->IsInteractable()) {
    c.kind = Kind::Toggle;
    c.toggle = t;
  } else if (auto* s = dynamic_cast<Slider*>(hit.selectable); s && s->IsInteractable()) {
    c.kind = Kind::Slider;
    c.slider = s;
    SlideTo(*s, p, screen);
  } else if (auto* f = dynamic_cast<InputField*>(hit.selectable); f && f->IsInteractable()) {
    focusRequest_ = f;
    return;
  } else if (hit.selectable) {
    return;  // a locked control swallows the touch
  } else {
    // Empty screen or the look area: dragging turns the view.
    c.kind = Kind::Look;
    blur_ = true;
  }
  if (c.kind != Kind::Button && c.kind != Kind::List) c.list.reset();
  captures_.push_back(c);
}

void PointerRouter::StartDrag(Capture& c, Vec2 p, Vec2 screen) {
  if (Button* b = c.button.get()) b->Release();  // let go without a click
  c.button.reset();
  c.kind = Kind::List;
  c.dragging = true;
  // The content follows the finger from where it landed.
  if (ScrollView* s = c.list.get()) ScrollByPixels(*s, p - c.start, screen);
  c.unmeasured += p - c.last;
}

void PointerRouter::Move(int id, Vec2 p, Vec2 screen) {
  Capture* c = Find(id);
  if (!c) return;
  switch (c->kind) {
    case Kind::Joystick:
      if (Joystick* j = c->joystick.get()) j->SetInputFromScreen(p, screen);
      break;
    case Kind::Slider:
      if (Slider* s = c->slider.get()) SlideTo(*s, p, screen);
      break;
    case Kind::Look:
      lookPixels_ += p.x - c->last.x;
      break;
    case Kind::Button:
    case Kind::List:
      if (c->dragging) {
        if (ScrollView* s = c->list.get()) ScrollByPixels(*s, p - c->last, screen);
        c->unmeasured += p - c->last;
      } else if (c->list && (p - c->start).Length() > DragSlop(screen)) {
        StartDrag(*c, p, screen);
      }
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
      if (Button* b = c->button.get()) {
        // A click counts when the finger lifts over the button it pressed.
        if (HitTest(p, screen) == b) b->Click();
        b->Release();
      }
      break;
    case Kind::Toggle:
      if (Toggle* t = c->toggle.get()) {
        Hit hit = Raycast(p, screen);
        if (hit.selectable == t) t->Click();
      }
      break;
    case Kind::Joystick:
      if (Joystick* j = c->joystick.get()) j->Release();
      break;
    case Kind::Look: {
      // A swipe across a screen with page arrows (lions, level pages) turns
      // the page: right to left shows the next one, as a finger pushes it.
      const Vec2 d = p - c->start;
      if (std::fabs(d.x) > kSwipe * screen.x && std::fabs(d.x) > 2.0f * std::fabs(d.y))
        PressPageArrow(d.x < 0, screen);
      break;
    }
    case Kind::List:
      if (ScrollView* s = c->list.get(); s && c->dragging) {
        // Only along the axes the list scrolls.
        const Vec2 v{s->horizontal ? c->velocity.x : 0.0f, s->vertical ? c->velocity.y : 0.0f};
        if (v.Length() > kGlideFrom * std::max(screen.y, 1.0f)) glides_.push_back({c->list, v});
      }
      break;
    default:
      break;
  }
  captures_.erase(captures_.begin() + (c - captures_.data()));
}

void PointerRouter::Update(float dt, Vec2 screen) {
  if (dt <= 0) return;
  for (Capture& c : captures_) {
    if (!c.dragging) continue;
    // Smoothed over a few frames, so one uneven frame does not throw the list.
    c.velocity = c.velocity * 0.4f + (c.unmeasured / dt) * 0.6f;
    c.unmeasured = {};
  }
  const float stop = kGlideStop * std::max(screen.y, 1.0f);
  std::erase_if(glides_, [&](Glide& g) {
    ScrollView* s = g.list.get();
    if (!s || !s->isActiveAndEnabled()) return true;
    const Vec2 want = g.velocity * dt;
    const Vec2 moved = ScrollByPixels(*s, want, screen);
    // At an end the glide stops there, not past it.
    if (std::fabs(moved.x) + std::fabs(moved.y) < 0.5f * (std::fabs(want.x) + std::fabs(want.y))) return true;
    g.velocity = g.velocity * std::exp(-kFriction * dt);
    return g.velocity.Length() < stop;
  });
}

void PointerRouter::CancelAll() {
  for (Capture& c : captures_) {
    if (Button* b = c.button.get()) b->Release();
    if (Joystick* j = c.joystick.get()) j->Release();
  }
  captures_.clear();
  glides_.clear();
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

bool PointerRouter::Scrolling() const {
  if (!glides_.empty()) return true;
  for (const Capture& c : captures_)
    if (c.dragging) return true;
  return false;
}

InputField* PointerRouter::TakeFocusRequest() {
  InputField* f = focusRequest_.get();
  focusRequest_.reset();
  return f;
}

bool PointerRouter::TakeBlur() {
  bool b = blur_;
  blur_ = false;
  return b;
}

}  // namespace rt::ui
