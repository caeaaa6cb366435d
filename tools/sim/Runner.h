#pragma once
// savanna-sim as a library: the scenario tests and the desktop client run the
// same runner in-process.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

struct RunSetup {
  // Where `--script -` reads from (standard input when null).
  std::istream* input = nullptr;
  // Registers scenes, templates, validators and hooks; game::RegisterGame
  // when empty. Tests put a small world of their own in its place.
  std::function<void()> registerGame;
  // Called once the run is over, while the scene still stands (tests look
  // at the live widgets).
  std::function<void()> atEnd;
};

// The whole command: options, start-up, the frame loop, the script and the
// exit status (0; 1 when a check failed; 2 for unusable arguments, content
// or script). Trace lines go to `out` (errors to `err` with --quiet).
int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const RunSetup& setup = {});
// Same, with the arguments after the program name.
int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunSetup& setup = {});

struct Options;
// The simulated ad networks of a run: the ad content's fill rate and load
// time, unless --ad-fill names a rate; --offline leaves them unreachable.
// Reads content, so it comes after the game registered it.
void InstallAdNetworks(const Options& options);

// Puts every process-wide runtime service back to its start state (objects,
// scenes, templates, hooks, log, preferences, content, services, clock).
void ResetRuntime();

}  // namespace sim
