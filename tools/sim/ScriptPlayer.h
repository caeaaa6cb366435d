#pragma once
// Plays a parsed script against the running game, between frames.
#include <optional>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "Script.h"
#include "math/Vec.h"
#include "ui/NavRepeat.h"
#include "ui/PointerRouter.h"

namespace sim {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(Script script) : script_(std::move(script)) {}

  // Commands whose hooks the game must offer; false with a message naming
  // the first line that cannot run.
  bool CheckHooks(std::string& error) const;

  // Runs what is due at simulated time `now`: repeated presses, a waiting
  // `until`, then the commands that have come up.
  void Run(double now);
  // Sets the controls held for the next frame.
  void ApplyInputs();
  // The run is over: a waiting `until` fails.
  void Finish(double now);

  // Nothing left: every command run, no `until` waiting, no `every` going,
  // no finger down, no list still gliding and no menu key held.
  bool Done() const;
  bool failed() const { return failed_; }

 private:
  struct Repeat {
    std::string name;
    double next = 0, end = 0, interval = 0;
  };
  // A finger of a `drag` or `tap`: lands at `from`, moves by `by` pixels
  // until `end`, then lifts.
  struct Finger {
    int id = 0;
    rt::Vec2 from{}, by{};
    double start = 0, end = 0;
  };
  struct Waiting {
    size_t command = 0;  // index into the script
    double since = 0;
  };

  void Execute(const Command& c, double now);
  void StartFinger(const Command& c, double now);
  void MoveFingers(double now);
  void LiftFingers(double now);
  // True when the check holds; a failure is reported when asked.
  bool Check(const Command& c, double now, const char* suffix, bool report);
  void Fail(const Command& c, const std::string& actual, const std::string& suffix);

  Script script_;
  size_t next_ = 0;
  double offset_ = 0;  // seconds the script has been paused by `until`
  std::optional<Waiting> waiting_;
  std::vector<Repeat> repeats_;
  // The script's fingers go through the same pointer routing as a player's.
  rt::ui::PointerRouter pointers_;
  std::vector<Finger> fingers_;
  int nextFinger_ = 0;
  double lastRun_ = 0;
  // A menu key held by `nav KEY for D`, repeating as a player's would.
  rt::ui::NavRepeat navRepeat_;
  std::optional<rt::ui::NavKey> navHeld_;
  double navHeldUntil_ = 0;
  Autopilot autopilot_;
  rt::Vec2 stick_{};
  float look_ = 0;
  bool usesStick_ = false, usesLook_ = false;
  bool failed_ = false;
};

}  // namespace sim
