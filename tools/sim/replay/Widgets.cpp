/*
 * Turns a live widget into a position in scene order and back again. PlaceOf picks the widget's
 * kind and counts the matching objects ahead of it; FindWidget derives the kind from the action
 * and walks the scene to that same count. The two walks agree only while they filter alike, by
 * name, active state and component type, so a change to one filter needs the same change in the
 * other. Apply then casts the widget to the kind its action implies and operates it.
 */
#include "replay/Widgets.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

namespace sim::replay {
namespace {

using rt::ui::PlayerAction;

// Both walks keep their state in one struct so the visitor's capture stays
// within std::function's small buffer: naming a widget runs once per input,
// often every frame, and must not touch the heap.
template <class T>
Place PlaceAmong(const rt::SceneObject& target) {
  struct Walk {
    const rt::SceneObject* target;
    // The active state is read at the moment of the call, so asking after an input has hidden the
    // widget gives a different place.
    Place place;
    bool found = false;
  } w{&target, {0, target.activeInHierarchy()}};
  Walk* p = &w;
  rt::ForEachObject([p](rt::SceneObject& o) {
    // The visitor cannot stop the walk, so once the target is reached the flag turns the remaining
    // visits into no-ops. With three shown buttons of one name, the last in scene order gets
    // ordinal 2.
    if (p->found || &o == p->target) {
      p->found = true;
      return;
    }
    if (o.name == p->target->name && o.activeInHierarchy() == p->place.shown && o.GetComponent<T>()) ++p->place.ordinal;
  });
  return w.place;
}

template <class T>
T* FindAmong(std::string_view name, Place place) {
  struct Walk {
    std::string_view name;
    Place place;
    std::uint32_t seen = 0;
    T* hit = nullptr;
  } w{name, place};
  Walk* p = &w;
  rt::ForEachObject([p](rt::SceneObject& o) {
    if (p->hit || o.name != p->name || o.activeInHierarchy() != p->place.shown) return;
    if (T* c = o.GetComponent<T>()) {
      // Compared before counting, so ordinal 0 is the first match. Ordinal 2 with only two matches
      // leaves the hit null.
      if (p->seen == p->place.ordinal) p->hit = c;
      ++p->seen;
    }
  });
  return w.hit;
}

}  // namespace

Place PlaceOf(const rt::Component& w) {
  const rt::SceneObject& o = w.gameObject();
  if (dynamic_cast<const rt::Button*>(&w)) return PlaceAmong<rt::Button>(o);
  if (dynamic_cast<const rt::Toggle*>(&w)) return PlaceAmong<rt::Toggle>(o);
  if (dynamic_cast<const rt::Slider*>(&w)) return PlaceAmong<rt::Slider>(o);
  if (dynamic_cast<const rt::InputField*>(&w)) return PlaceAmong<rt::InputField>(o);
  if (dynamic_cast<const rt::Joystick*>(&w)) return PlaceAmong<rt::Joystick>(o);
  // Any component that fails the casts above is counted as a touch field.
  return PlaceAmong<rt::TouchField>(o);
}

rt::Component* FindWidget(PlayerAction action, std::string_view name, Place place) {
  switch (action) {
    case PlayerAction::Click:
    case PlayerAction::Down:
    case PlayerAction::Up: return FindAmong<rt::Button>(name, place);
    case PlayerAction::Toggle: return FindAmong<rt::Toggle>(name, place);
    case PlayerAction::Slide: return FindAmong<rt::Slider>(name, place);
    case PlayerAction::Text:
    case PlayerAction::Type:
    case PlayerAction::EndEdit: return FindAmong<rt::InputField>(name, place);
    case PlayerAction::Stick: return FindAmong<rt::Joystick>(name, place);
    case PlayerAction::Look: return FindAmong<rt::TouchField>(name, place);
  }
  return nullptr;
}

// The casts are unchecked: the widget must be of the kind FindWidget returns for the same action.
// Slide and Look use only the x value.
bool Apply(PlayerAction action, rt::Component& w, rt::Vec2 value, std::string_view text) {
  switch (action) {
    case PlayerAction::Click: return static_cast<rt::Button&>(w).Click();
    case PlayerAction::Down: return static_cast<rt::Button&>(w).Press();
    case PlayerAction::Up: return static_cast<rt::Button&>(w).Release();
    case PlayerAction::Toggle: return static_cast<rt::Toggle&>(w).Click();
    case PlayerAction::Slide: return static_cast<rt::Slider&>(w).Slide(value.x);
    case PlayerAction::Text: static_cast<rt::InputField&>(w).SetText(std::string(text)); return true;
    case PlayerAction::Type: return static_cast<rt::InputField&>(w).Type(std::string(text));
    case PlayerAction::EndEdit: static_cast<rt::InputField&>(w).EndEdit(); return true;
    case PlayerAction::Stick: static_cast<rt::Joystick&>(w).SetInput(value); return true;
    case PlayerAction::Look: static_cast<rt::TouchField&>(w).SetDrag(value.x); return true;
  }
  return false;
}

}  // namespace sim::replay
