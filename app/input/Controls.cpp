/*
 * Turns key and gamepad state into stick, look and press values. Press and Release keep one held
 * flag per action, and Press also queues each fresh press. Stick and Look read the held flags and
 * pad values without changing them, while TakePresses empties the queue.
 */
#include "input/Controls.h"

#include <algorithm>
#include <cmath>

namespace app {

const std::vector<std::string>& ButtonsFor(Action a) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> claw{"Attack", "_Next_Skip"};
  static const std::vector<std::string> fire{"Fire"};
  static const std::vector<std::string> jump{"Jump"};
  static const std::vector<std::string> fly{"Fly"};
  static const std::vector<std::string> hunt{"Hunt"};
  static const std::vector<std::string> eat{"EatButton", "DrinkButton"};
  // Resume first: while paused the pause button is still there under the panel.
  // A full-screen ad takes the keys first: once its close button shows, Esc
  // or Enter closes it (nothing else reacts while it is up).
  static const std::vector<std::string> pause{"AdClose", "ResumeButton", "PauseButton"};
  static const std::vector<std::string> confirm{"AdClose", "_Next_Skip", "PlayButton", "NextLevelButton",
                                                "ResumeButton"};
  switch (a) {
    case Action::Claw: return claw;
    case Action::Fire: return fire;
    case Action::Jump: return jump;
    case Action::Fly: return fly;
    case Action::Hunt: return hunt;
    case Action::Eat: return eat;
    case Action::Pause: return pause;
    case Action::Confirm: return confirm;
    // Moves, looks and Fullscreen have no button, so callers get an empty list.
    default: return none;
  }
}

void Controls::Press(Action a) {
  int i = static_cast<int>(a);
  // A repeated Press without a Release between queues nothing, so key repeat counts once.
  if (!held_[i]) pressed_.push_back(a);
  held_[i] = true;
}

void Controls::Release(Action a) { held_[static_cast<int>(a)] = false; }

// Presses already queued stay and still come out of the next TakePresses.
void Controls::ReleaseAll() {
  std::fill(std::begin(held_), std::end(held_), false);
  padMove_ = {};
  padLook_ = 0;
}

rt::Vec2 Controls::Stick(bool& active) const {
  rt::Vec2 v{(Held(Action::MoveRight) ? 1.0f : 0.0f) - (Held(Action::MoveLeft) ? 1.0f : 0.0f),
             (Held(Action::MoveUp) ? 1.0f : 0.0f) - (Held(Action::MoveDown) ? 1.0f : 0.0f)};
  // The dead zone tests the stick's length, not each axis, and nothing is rescaled past it: 0.2
  // comes through as 0.2.
  if (padMove_.Length() > kDeadZone) v += padMove_;
  float len = v.Length();
  // Up and right give (1, 1), length 1.41, scaled to about (0.71, 0.71), so diagonals are no
  // stronger.
  if (len > 1.0f) v = v / len;
  active = len > 0.0f;
  return v;
}

float Controls::Look(float dt) const {
  float x = (Held(Action::LookRight) ? 1.0f : 0.0f) - (Held(Action::LookLeft) ? 1.0f : 0.0f);
  if (std::fabs(padLook_) > kDeadZone) x += padLook_;
  // A key and the pad pushed the same way could reach 2.
  x = std::clamp(x, -1.0f, 1.0f);
  return x * 60.0f * dt;
}

std::vector<Action> Controls::TakePresses() {
  std::vector<Action> out;
  out.swap(pressed_);
  return out;
}

float DragToLook(float dxPixels, float width) {
  if (width <= 0) return 0;
  // Dragging 400 pixels on a width of 800 gives 67.5 units, or 135 degrees at 2 degrees per unit.
  return dxPixels / width * 135.0f;
}

}  // namespace app
