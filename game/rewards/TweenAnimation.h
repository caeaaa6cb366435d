#pragma once
// An authored tween (pulse, shake, reveal) as the game drives it: played,
// paused or rewound. The client animates by the state; the game only sets it.
#include <string>

#include "core/Component.h"

namespace game {

class TweenAnimation : public rt::Behaviour {
 public:
  enum class State { Rewound = 0, Playing = 1, Paused = 2 };

  std::string kind;  // "pulse", "shake", "reveal"
  State state = State::Rewound;
  int plays = 0;     // times Play() started it

  void Play();
  void Pause();
  void Rewind();

  void Describe(rt::Json& out) const override;
};

}  // namespace game
