#pragma once
// The client's recording of every level it plays into the profile's
// "replays/" folder (the last ten stay; kept ones go to "replays/kept/").
#include <string>

#include "replay/Recorder.h"
#include "replay/Store.h"

namespace app {

class LevelRecording {
 public:
  ~LevelRecording() { Stop(); }
  // Before the first scene loads. False with a reason (the game then plays
  // without recording).
  bool Start(const std::string& replaysDir, sim::replay::RecorderSetup setup, std::string& error);
  void Stop();
  bool active() const { return active_; }

  void BeforeFrame(float dt) {
    if (active_) recorder_.BeforeFrame(dt, dt);
  }
  // After the frame: notes the outcome and passes on what the writer says.
  void AfterFrame();
  // F9 or the result panel's button: keep this level's replay (or the last
  // one). The message says what happened.
  bool Keep(std::string& message);

 private:
  sim::replay::Store store_;
  sim::replay::Recorder recorder_;
  bool active_ = false;
};

}  // namespace app
