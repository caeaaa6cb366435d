#pragma once
// A recorded level: what it starts from, then every frame's duration and the
// player's input on the game's widgets before that frame.
#include <cstdint>
#include <string>
#include <vector>

#include "device/DateTime.h"
#include "loop/Engine.h"
#include "math/Vec.h"
#include "prefs/PrefEntry.h"
#include "random/Rng.h"
#include "services/SimAdSettings.h"
#include "ui/PlayerInput.h"

namespace sim::replay {

// Where a level starts: enough to build the same game again.
struct Header {
  std::string version;      // the game's version
  std::string contentHash;  // of every content file
  std::string program;      // the program that recorded it
  std::uint32_t seed = 1;   // the run's seed (the stream's state is below)
  rt::Rng::State random;
  rt::DateTime date;        // local clock when the level started
  double startClock = 0;    // the program's unscaled seconds at that moment
  rt::Engine::ClockState clock;
  double servicesDt = 0;    // the ad services' update in the frame the level came in
  double servicesStep = 0;  // the services' step when it is not the frame's (the runner's exact 1/fps)
  float axes[3] = {0, 0, 0};  // Horizontal, Vertical, Mouse X
  rt::Vec2 screen{1920, 1080};
  rt::SimAdSettings ads;
  bool offline = false;
  int scene = 2;
  // The level was reached through the menus: the game's kept-alive managers
  // (ads, rewards) were running before it. A replay warms them up the same way.
  bool throughMenu = false;
  // What the game carries from the menu into the level outside the profile.
  int careerLevel = 1;
  int avatar = 0;
  std::string playerName;
  float gemsShown = 0;
  std::vector<rt::PrefEntry> prefs;  // the whole profile
};

// A widget as the player reached it: its object name, and which of the
// objects of that name and kind (shown ones counted apart from hidden ones).
struct WidgetRef {
  std::uint32_t name = 0;  // index into Replay::names
  std::uint32_t ordinal = 0;
  bool shown = true;
};

struct Input {
  rt::ui::PlayerAction action = rt::ui::PlayerAction::Click;
  WidgetRef widget;
  rt::Vec2 value{};
  std::string text;
};

struct Frame {
  float dt = 0;
  std::uint32_t firstInput = 0, inputCount = 0;  // into Replay::inputs
  rt::Vec2 screen{};                              // a resize before this frame, when hasScreen
  bool hasScreen = false;
};

// Why the recording ended.
enum class End : std::uint8_t { LeftLevel = 0, Quit = 1, SizeLimit = 2 };
const char* EndName(End e);

struct Replay {
  Header header;
  std::vector<std::string> names;
  std::vector<Input> inputs;
  std::vector<Frame> frames;
  End end = End::LeftLevel;
  // Outcome as the recorder saw it, for the file name and a summary line.
  std::string outcome;
  double Seconds() const;
};

// "career03", "free" or "tutorial", from the header.
std::string LevelLabel(const Header& h);

}  // namespace sim::replay
