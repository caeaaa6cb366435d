/*
 * Turns held directions into focus steps. Hold and Stick take the first step and record the
 * direction in their source's slot; Update then repeats the most recently pressed one. All sources
 * share a single countdown, so a new press restarts the delay.
 */
#include "ui/NavRepeat.h"

#include <cmath>

namespace rt::ui {

bool RepeatsWhenHeld(NavKey key) {
  switch (key) {
    case NavKey::Up: case NavKey::Down: case NavKey::Left: case NavKey::Right:
    case NavKey::Next: case NavKey::Previous:
      return true;
    default:
      return false;
  }
}

std::optional<NavKey> NavRepeat::held() const {
  const Held* lead = nullptr;
  for (const Held& h : held_)
    if (h.key && (!lead || h.order > lead->order)) lead = &h;
  return lead ? lead->key : std::nullopt;
}

bool NavRepeat::Hold(Source source, NavKey key, Vec2 screen) {
  if (!Navigate(key, screen)) return false;
  if (!RepeatsWhenHeld(key)) return true;
  held_[static_cast<int>(source)] = {key, ++pressed_};
  wait_ = kDelay;
  return true;
}

void NavRepeat::Release(Source source, NavKey key) {
  Held& h = held_[static_cast<int>(source)];
  if (h.key == key) Release(source);
}

void NavRepeat::Release(Source source) {
  const std::optional<NavKey> before = held();
  held_[static_cast<int>(source)] = {};
  // Another device still holding takes over after a fresh delay.
  if (held() != before) wait_ = kDelay;
}

void NavRepeat::ReleaseAll() {
  for (Held& h : held_) h = {};
}

bool NavRepeat::Stick(Vec2 v, Vec2 screen) {
  const Source s = Source::Stick;
  const std::optional<NavKey> had = held_[static_cast<int>(s)].key;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < 0.3f) {
    if (had) Release(s);
    return false;
  }
  if (length <= 0.6f) return false;
  const NavKey dir = std::fabs(v.x) > std::fabs(v.y) ? (v.x > 0 ? NavKey::Right : NavKey::Left)
                                                      : (v.y > 0 ? NavKey::Up : NavKey::Down);
  if (had == dir) return false;
  // Let go first: if Hold then finds nothing to act on, the stick holds nothing and the next call
  // tries again.
  if (had) Release(s);
  return Hold(s, dir, screen);
}

int NavRepeat::Update(float dt, Vec2 screen) {
  const std::optional<NavKey> key = held();
  if (!key) return 0;
  if (!MenuNavigationActive(screen)) {
    ReleaseAll();
    return 0;
  }
  int steps = 0;
  wait_ -= dt;
  // A long frame may owe several steps; a few at most.
  for (int i = 0; wait_ <= 1e-6f && i < 4; ++i) {
    wait_ += kRepeat;
    if (Navigate(*key, screen)) ++steps;
  }
  // Drops what is still owed after four steps: with 0.4 left, a frame of 1 s ends the loop at
  // -0.12, and the wait restarts at 0.12 instead of catching up next frame.
  if (wait_ <= 1e-6f) wait_ = kRepeat;
  return steps;
}

}  // namespace rt::ui
