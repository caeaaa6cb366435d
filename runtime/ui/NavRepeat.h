#pragma once
// A direction held on a menu (an arrow key, a D-pad button, the stick, Tab)
// moves the focus at once, again after a short delay, then steadily while it
// is held, as typing keys repeat. Each device holds its own direction; the
// latest one pressed leads. The client feeds it keys and the pad, the runner
// its script's held keys.
#include <optional>

#include "math/Vec.h"
#include "ui/Focus.h"

namespace rt::ui {

class NavRepeat {
 public:
  enum class Source { Keys, PadButtons, Stick, Count };
  static constexpr float kDelay = 0.4f;    // seconds before the first repeat
  static constexpr float kRepeat = 0.12f;  // seconds between repeats

  // The key goes down: one step now. False when it had nothing to act on
  // (then it is not held, and the key keeps its play binding).
  bool Hold(Source source, NavKey key, Vec2 screen);
  // The key comes up (another key of the same source keeps what it holds).
  void Release(Source source, NavKey key);
  void Release(Source source);
  void ReleaseAll();
  // A stick's deflection (y up): past 0.6 it holds the nearer direction,
  // under 0.3 it lets go, in between it keeps what it held. Returns whether
  // a step was taken now.
  bool Stick(Vec2 v, Vec2 screen);
  // Advances held time; returns how many steps acted. While the menus do not
  // take the keys (play steers), everything is let go.
  int Update(float dt, Vec2 screen);

  std::optional<NavKey> held() const;

 private:
  struct Held {
    std::optional<NavKey> key;
    unsigned order = 0;  // when it went down
  };
  Held held_[static_cast<int>(Source::Count)];
  unsigned pressed_ = 0;
  float wait_ = 0;  // until the next step of the leading key
};

// Whether a key moves the focus (and so repeats when held).
bool RepeatsWhenHeld(NavKey key);

}  // namespace rt::ui
