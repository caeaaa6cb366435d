#pragma once
// Naming the widget a player operated so a replay finds the same one: its
// object name, its kind, and its place among the objects of that name and
// kind (shown ones counted apart from hidden ones), in scene order.
#include <cstdint>
#include <string_view>

#include "ui/PlayerInput.h"

namespace rt {
class Component;
}

namespace sim::replay {

struct Place {
  std::uint32_t ordinal = 0;
  bool shown = true;
};

Place PlaceOf(const rt::Component& widget);
// The widget of the kind the action operates; null when there is none.
rt::Component* FindWidget(rt::ui::PlayerAction action, std::string_view name, Place place);

// Applies a recorded input; false when the widget is missing or refused it.
bool Apply(rt::ui::PlayerAction action, rt::Component& widget, rt::Vec2 value, std::string_view text);

}  // namespace sim::replay
