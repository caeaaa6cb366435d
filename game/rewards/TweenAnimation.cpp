/*
 * Tracks whether a tween is playing, paused or rewound: Play works from any state and counts each
 * call, while Pause acts only on a playing tween.
 */
#include "rewards/TweenAnimation.h"

namespace game {

void TweenAnimation::Play() {
  state = State::Playing;
  ++plays;
}
void TweenAnimation::Pause() {
  if (state == State::Playing) state = State::Paused;
}
void TweenAnimation::Rewind() { state = State::Rewound; }

void TweenAnimation::Describe(rt::Json& out) const {
  static constexpr const char* kStates[] = {"Rewound", "Playing", "Paused"};
  out["kind"] = kind;
  out["state"] = kStates[static_cast<int>(state)];
  out["plays"] = plays;
}

}  // namespace game
