/*
 * Flattens the widget trees into one run of bytes and tells whether it equals the last frame's.
 * Same writes the view's state and the enabled canvases, then for each root canvas the components
 * above it and, through Object and Component, everything active below it. Each Put compares or
 * overwrites at the shared position at_, so the order of the walk is part of the record. Same sets
 * screen_ and moving_ before the walk; Component reads the first and may raise the second.
 */
#include "ui/DrawInputs.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "hud/MiniMap.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UiQuery.h"

namespace app {

DrawInputs::DrawInputs() {
  // Room for the busiest screen, so a steady frame never grows them.
  record_.reserve(1 << 19);
  roots_.reserve(32);
  // KindOf wraps its probing with size - 1 as a bit mask, which works only while the size is a
  // power of two.
  kinds_.resize(512);
}

// Hashes the address of the type's info and probes onward from that slot. A match returns at once;
// a free slot ends the search and leaves i where the new type can be stored.
DrawInputs::Kind DrawInputs::KindOf(const rt::Component& c) {
  const std::type_info* type = &typeid(c);
  const size_t mask = kinds_.size() - 1;
  size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & mask;
  for (; kinds_[i].type; i = (i + 1) & mask)
    if (kinds_[i].type == type) return kinds_[i].kind;
  struct Known {
    const std::type_info& type;
    Kind kind;
  };
  static const Known known[] = {
      {typeid(rt::RectTransform), Kind::RectTransform}, {typeid(rt::CanvasGroup), Kind::CanvasGroup},
      {typeid(rt::Canvas), Kind::Canvas},               {typeid(rt::Image), Kind::Image},
      {typeid(rt::Text), Kind::Text},                   {typeid(rt::Button), Kind::Button},
      {typeid(rt::Toggle), Kind::Toggle},               {typeid(rt::Slider), Kind::Slider},
      {typeid(rt::Joystick), Kind::Joystick},           {typeid(rt::InputField), Kind::InputField},
      {typeid(rt::ScrollView), Kind::ScrollView},       {typeid(game::MiniMapView), Kind::MiniMap},
  };
  Kind kind = Kind::Other;
  // This matches the exact type, so a class derived from Image counts as Other. That also makes
  // the static casts in Component valid.
  for (const Known& k : known)
    if (*type == k.type) kind = k.kind;
  // Kept only while the table stays at most half full; past that (hundreds
  // of component types) the type is told apart again each time.
  if ((kindCount_ + 1) * 2 <= kinds_.size()) {
    kinds_[i] = {type, kind};
    ++kindCount_;
  }
  return kind;
}

bool DrawInputs::Same(const DrawState& state) {
  at_ = 0;
  // After Forget this starts false, so the whole record is written afresh without comparing.
  matching_ = valid_;
  moving_ = state.moving;
  screen_ = state.screen;
  Put(state.screen);
  Put(rt::Screen::SafeArea(state.screen));
  // The pointer matters only while it is down (a pressed look under it).
  Put(state.pointerDown);
  if (state.pointerDown) Put(state.pointer);
  Put(state.focus);
  if (state.focus) Put(state.caretShown);
  // A modal canvas locks the widgets of every other.
  for (const rt::Canvas* c : rt::ui::EnabledCanvases()) {
    Put(c);
    Put(c->isActiveAndEnabled());
    Put(c->modal);
    Put(c->sortOrder);
  }
  rt::ui::RootCanvases(roots_);
  for (const rt::Canvas* c : roots_) {
    Put(c);
    // What lies above a canvas still locks or fades its buttons and cuts
    // its lists.
    for (const rt::SceneObject* p = c->gameObject().parentObject(); p; p = p->parentObject()) {
      Put(p);
      for (const auto& comp : p->components()) Component(*comp);
    }
    Object(c->gameObject());
  }
  // The length check catches a frame that merely stops early: if 1000 bytes match but the last
  // record held 1200, something has gone. moving_ is tested here because the walk itself can raise
  // it.
  const bool same = matching_ && at_ == record_.size() && !moving_;
  record_.resize(at_);
  // A frame with something moving leaves no valid record, so the first frame at rest still counts
  // as changed and the second can be the same.
  valid_ = !moving_;
  return same;
}

// Writes an object, its components and then its children, depth first. The counts mark where each
// list ends, so an added or removed entry shows up as a difference.
void DrawInputs::Object(const rt::SceneObject& o) {
  Put(&o);
  PutText(o.name);  // parts of compound widgets are found by name
  const rt::Transform& t = o.transform();
  Put(t.localPosition());
  Put(t.localRotation());
  Put(t.localScale());
  Put(o.components().size());
  for (const auto& c : o.components()) Component(*c);
  Put(t.children().size());
  for (const rt::Transform* child : t.children()) {
    const rt::SceneObject& w = child->gameObject();
    Put(&w);
    Put(w.activeSelf());
    // A hidden child leaves only its address and flag in the record, so changes inside it do not
    // force a redraw until it is shown.
    if (w.activeSelf()) Object(w);
  }
}

// Writes the address, enabled flag and kind, then the fields of that kind. A field that drawing
// starts to read must be added here, or a change to it alone would pass as the same frame. Strings
// go through PutText, which puts the length first; Put accepts only trivially copyable values.
void DrawInputs::Component(const rt::Component& c) {
  const Kind kind = KindOf(c);
  Put(&c);
  Put(c.enabled());
  Put(kind);
  switch (kind) {
    case Kind::Other:
      break;
    case Kind::RectTransform: {
      const auto& r = static_cast<const rt::RectTransform&>(c);
      Put(r.anchorMin);
      Put(r.anchorMax);
      Put(r.pivot);
      Put(r.anchoredPosition);
      Put(r.sizeDelta);
      Put(r.fullScreen);
      break;
    }
    case Kind::CanvasGroup: {
      const auto& g = static_cast<const rt::CanvasGroup&>(c);
      Put(g.alpha);
      Put(g.interactable);
      Put(g.blocksRaycasts);
      Put(g.ignoreParentGroups);
      break;
    }
    case Kind::Canvas: {
      const auto& v = static_cast<const rt::Canvas&>(c);
      Put(v.sortOrder);
      Put(v.referenceResolution);
      Put(v.matchWidthOrHeight);
      Put(v.expand);
      Put(v.safeArea);
      Put(v.modal);
      break;
    }
    case Kind::Image: {
      const auto& i = static_cast<const rt::Image&>(c);
      PutText(i.sprite);
      Put(i.color);
      Put(i.imageType);
      Put(i.fillMethod);
      Put(i.fillOrigin);
      Put(i.fillClockwise);
      Put(i.fillAmount);
      Put(i.preserveAspect);
      Put(i.raycastTarget);
      break;
    }
    case Kind::Text: {
      const auto& x = static_cast<const rt::Text&>(c);
      PutText(x.text);
      Put(x.fontSize);
      Put(x.color);
      Put(x.alignment);
      Put(x.bold);
      Put(x.wrap);
      Put(x.raycastTarget);
      break;
    }
    case Kind::Button: {
      const auto& b = static_cast<const rt::Button&>(c);
      Put(b.interactable);
      Put(b.isPressed());
      Put(b.spent());
      break;
    }
    case Kind::Toggle: {
      const auto& g = static_cast<const rt::Toggle&>(c);
      Put(g.interactable);
      Put(g.isOn());
      break;
    }
    case Kind::Slider: {
      const auto& s = static_cast<const rt::Slider&>(c);
      Put(s.interactable);
      Put(s.direction);
      Put(s.normalizedValue());
      break;
    }
    case Kind::Joystick: {
      const auto& j = static_cast<const rt::Joystick&>(c);
      Put(j.input());
      Put(j.handleRange);
      break;
    }
    case Kind::InputField: {
      const auto& f = static_cast<const rt::InputField&>(c);
      Put(f.interactable);
      PutText(f.text());
      PutText(f.placeholder);
      break;
    }
    case Kind::ScrollView: {
      // Its rows are cut to the viewport, which may lie anywhere.
      const rt::RectTransform* vp = static_cast<const rt::ScrollView&>(c).viewport.get();
      // Without a viewport of its own the view falls back to its object's rectangle. The pointer
      // is recorded even when null, so gaining or losing it counts as a change.
      if (!vp) vp = c.gameObject().GetComponent<rt::RectTransform>();
      Put(vp);
      if (vp) Put(vp->ScreenRect(screen_));
      break;
    }
    // A disabled minimap does not raise the flag, so a screen holding one can still count as
    // unchanged.
    case Kind::MiniMap:
      // Its marks follow the animals and the camera.
      if (c.enabled()) moving_ = true;
      break;
  }
}

}  // namespace app
