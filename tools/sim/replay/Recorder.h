#pragma once
// Records every level played: when the gameplay scene comes in it takes the
// start state, then each frame's duration after the player's input on the
// widgets; when the scene goes (or the program stops) the recording ends and
// goes to the sink. Frames and inputs go into a buffer sized at the level's
// start, so steady play allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "replay/Codec.h"
#include "services/SimAdSettings.h"
#include "ui/PlayerInput.h"

namespace sim::replay {

// A recording in progress or just ended. The recorder appends on the frame
// thread; `published` tells a writer how many bytes are final.
struct Recording {
  Encoder bytes;
  Header header;
  std::string level;    // "career03", "free", "tutorial"
  std::string outcome;  // "won", "lost", "finished", "left"
  End end = End::LeftLevel;
  bool keep = false;    // the player asked to keep it for good
};

class RecordingSink {
 public:
  virtual ~RecordingSink() = default;
  virtual void Started(const std::shared_ptr<Recording>& r) = 0;
  // New bytes are there (called once per frame; must not block).
  virtual void Grew(const std::shared_ptr<Recording>& r) = 0;
  virtual void Ended(const std::shared_ptr<Recording>& r) = 0;
};

struct RecorderSetup {
  std::string program;
  std::uint32_t seed = 1;
  rt::SimAdSettings ads;
  bool offline = false;
  std::function<double()> clock;       // the program's unscaled seconds
  double servicesStep = 0;             // see Header::servicesStep
  std::size_t capacity = 512 * 1024;   // bytes per replay at most
};

class Recorder final : public rt::ui::PlayerInputListener {
 public:
  Recorder() = default;
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Starts watching scene switches and the player's input.
  void Attach(RecorderSetup setup, RecordingSink* sink);
  // Ends a recording in progress (the program stops) and lets go.
  void Detach();

  // Call after the frame's input is in, right before the engine's tick, and
  // after the frame's service update.
  void BeforeFrame(float dt, double servicesDt);
  void AfterFrame();

  bool recording() const { return current_ != nullptr; }
  const std::shared_ptr<Recording>& current() const { return current_; }

  void OnPlayerInput(const rt::ui::PlayerInput& input) override;

 private:
  void SceneSwitched(int index);
  void Begin();
  void Stop(replay::End why);
  void NoteOutcome();

  RecorderSetup setup_;
  RecordingSink* sink_ = nullptr;
  std::shared_ptr<Recording> current_;
  rt::Vec2 screen_{};
  double frameDt_ = 0;
  bool inFrame_ = false;
  bool attached_ = false;
};

}  // namespace sim::replay
