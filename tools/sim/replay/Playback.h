#pragma once
// Plays a replay back: the profile, clock, random stream and carried state
// from its header, the level scene, then each frame's recorded input before
// the frame. Used by the runner and by the client's replay viewer.
#include <cstddef>
#include <functional>
#include <string>

#include "replay/Replay.h"

namespace sim::replay {

class Playback {
 public:
  explicit Playback(Replay replay) : replay_(std::move(replay)) {}

  // The replay was made by this game with this content; false with a
  // message saying what differs.
  bool Matches(std::string& error) const;

  // Sets the run up from the header and loads the level. `elapsed` gives the
  // seconds played so far (the clock runs from the recorded start).
  bool Start(std::function<double()> elapsed, std::string& error);

  bool Done() const { return next_ >= replay_.frames.size(); }
  std::size_t frame() const { return next_; }
  float NextDt() const { return Done() ? 0.0f : replay_.frames[next_].dt; }
  // Applies the next frame's input and returns its duration; the caller
  // then ticks the engine with it.
  float Step();
  // Inputs that found no widget, or a widget that refused them: the game has
  // gone another way than when it was recorded.
  int misses() const { return misses_; }

  const Replay& replay() const { return replay_; }
  // One line about the replay: level, outcome, length, frames, program.
  std::string Summary() const;

 private:
  Replay replay_;
  std::size_t next_ = 0;
  int misses_ = 0;
  bool restored_ = false;
};

}  // namespace sim::replay
