#pragma once
// The runner's --replay: the recorded level played frame by frame with the
// script's checks between frames.
#include <optional>
#include <string>

namespace sim {
class ScriptPlayer;
}

namespace sim::replay {

// False with a message when the file cannot be read or belongs to another
// game; otherwise plays to the replay's end (or `seconds`), with `stamp`
// counting the seconds played.
bool PlayHeadless(const std::string& file, std::optional<double> seconds, ScriptPlayer& script, double& stamp,
                  std::string& error);

}  // namespace sim::replay
