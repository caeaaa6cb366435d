#pragma once
// The command line of savanna-sim.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/DateTime.h"

namespace sim {

struct PrefSetting {
  enum Type { Int, Float, String };
  Type type = Int;
  std::string key;
  int i = 0;
  float f = 0.0f;
  std::string s;
};

struct Options {
  std::string profile;  // empty: a fresh temporary profile, removed at exit
  int scene = 0;
  bool sceneGiven = false;
  int career = 0;       // 0: not asked for
  bool freeMode = false;
  std::vector<PrefSetting> prefs;  // in command-line order
  std::uint32_t seed = 1;
  double fps = 60.0;
  std::optional<double> seconds;
  std::string script;   // "-" is standard input
  std::string dump;
  rt::DateTime date{2026, 6, 1, 10, 0, 0};
  bool offline = false;
  std::optional<double> adFill;  // unset: the ad content's fill rate
  bool checkContent = false;
  bool quiet = false;
  bool help = false;
  // The bot plays the career level (every one, 1..20, without --career);
  // --report prints one line per level instead of the trace.
  bool autoplay = false;
  bool report = false;

  // The scene the run starts in.
  int StartScene() const { return career > 0 || freeMode ? 2 : scene; }
};

// Fills `out` from argv[1..]; on failure returns false with a message that
// names the option and the bad value.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

const char* HelpText();

// Strict number reads: the whole text must be the number.
bool ParseInt(const std::string& text, long long& out);
bool ParseDouble(const std::string& text, double& out);
// YYYY-MM-DDTHH:MM:SS, a date that exists.
bool ParseDate(const std::string& text, rt::DateTime& out);

}  // namespace sim
