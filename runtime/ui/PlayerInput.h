#pragma once
// What the player does to the widgets, as it reaches them: clicks, presses,
// slides, typing, the thumb on the joystick and the look drag. The client
// opens a PlayerInputScope around its input handling; operations that arrive
// inside it (and not from a listener of another one) go to the listener, so
// a recorder sees the same input whatever device produced it. Game code
// operating widgets during a frame is never reported.
#include <string_view>

#include "math/Vec.h"

namespace rt {

class Component;

namespace ui {

enum class PlayerAction : unsigned char {
  Click,    // Button::Click
  Down,     // Button::Press
  Up,       // Button::Release
  Toggle,   // Toggle::Click
  Slide,    // Slider::Slide, value.x
  Text,     // InputField::SetText (typing), text
  Type,     // InputField::Type (whole text and confirm), text
  EndEdit,  // InputField::EndEdit
  Stick,    // Joystick::SetInput, value
  Look,     // TouchField::SetDrag, value.x
};

struct PlayerInput {
  PlayerAction action = PlayerAction::Click;
  Component* widget = nullptr;
  Vec2 value{};
  std::string_view text;
};

class PlayerInputListener {
 public:
  virtual ~PlayerInputListener() = default;
  virtual void OnPlayerInput(const PlayerInput& input) = 0;
};

// One listener at a time; nullptr removes it.
void SetPlayerInputListener(PlayerInputListener* listener);

class PlayerInputScope {
 public:
  PlayerInputScope();
  ~PlayerInputScope();
  PlayerInputScope(const PlayerInputScope&) = delete;
  PlayerInputScope& operator=(const PlayerInputScope&) = delete;
};

namespace detail {

// Put by a widget around an operation that takes effect; reports it when it
// is the player's, and keeps operations made by its listeners unreported.
class ReportInput {
 public:
  ReportInput(PlayerAction action, Component& widget, Vec2 value = {}, std::string_view text = {});
  ~ReportInput();
  ReportInput(const ReportInput&) = delete;
  ReportInput& operator=(const ReportInput&) = delete;
};

}  // namespace detail
}  // namespace ui
}  // namespace rt
