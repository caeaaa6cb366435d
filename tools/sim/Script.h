#pragma once
// The runner's input script, parsed whole before the run starts.
#include <string>
#include <vector>

#include "Condition.h"

namespace sim {

enum class CommandKind { Axis, Steer, Press, Every, Slider, Type, TapMark, Focus, Event, Dump, Expect, Until, Nav, Drag };

enum class SteerKind { Off, Point, Animal, Destination, Family };
// "point", "animal", ... as the script and the game's target hooks name them.
const char* SteerKindName(SteerKind kind);

struct Command {
  CommandKind kind = CommandKind::Press;
  double time = 0;      // script seconds
  int line = 0;         // 1-based line in the script
  std::string source;   // the line as written, for messages

  std::string name;     // axis, button, slider, field, object, file
  std::string text;     // type: the text; event: the operation; nav: the key
  double value = 0;     // axis, slider
  SteerKind steer = SteerKind::Off;
  double x = 0, z = 0;  // steer point; drag: the move, canvas units (y up)
  int index = 0;        // steer animal, tap-mark; focus: 1 gained, 0 lost
  double interval = 0, duration = 0;  // every; drag: its seconds
  Condition condition;  // expect, until
  double within = 0;    // until
};

struct Script {
  std::vector<Command> commands;  // by time, file order among equal times
  bool Uses(CommandKind kind) const;
};

// Parses the whole text; on the first bad line returns false with
// "script line N: reason: <line>".
bool ParseScript(const std::string& text, Script& out, std::string& error);
// Refuses what cannot run at fps frames per second (repeats faster than a frame).
bool CheckFrameRate(const Script& script, double fps, std::string& error);

}  // namespace sim
