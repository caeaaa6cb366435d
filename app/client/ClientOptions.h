#pragma once
// Command line of the desktop client: its own options (window, screenshot)
// plus the headless runner's (scene, career, profile, seed, script, ...),
// which are parsed by the runner's own parser.
#include <functional>
#include <string>
#include <vector>

#include "Options.h"  // the runner's

namespace app {

struct ClientOptions {
  std::string screenshot;     // --screenshot FILE: write a PNG and exit
  float after = 3.0f;         // --after SECONDS of game time before the shot
  bool whenReady = false;     // --when-ready: the shot once the script is done (--after is the limit)
  std::string gallery;        // --gallery DIR: every screen as DIR/NAME.png
  int width = 1280, height = 720;  // --size WxH
  bool fullscreen = false;    // --fullscreen
  bool mute = false;          // --mute
  bool vsync = true;          // --no-vsync turns it off
  std::string frameStats;     // --frame-stats FILE: frame time split, written at exit
  bool layoutReport = false; // --layout-report: list overlapping widgets at exit
  bool uiStraight = false;    // --ui-straight: every widget drawn straight, no kept picture (to compare)
  bool zoo = false;           // --zoo: every creature side by side (looks at the bodies)
  std::string zooClip = "walk";  // --zoo-clip NAME
  bool zooClose = false;         // --zoo-close: the camera close on the lion
  bool profileGiven = false;  // --profile was on the command line
  bool dateGiven = false;     // --date was: the local clock starts there (the gallery's days)
  std::string benchRow;       // one row of the frame benchmark (see Bench.h)
  std::string scriptText;     // a script given as text rather than a file
  std::function<void(size_t frame)> frameHook;  // after each frame (benchmarks)
  // With true before and false after the bot's own work in a frame (its
  // reading of the level and its presses): benchmarks of the game leave it out.
  std::function<void(bool inside)> botHook;
  sim::Options sim;           // everything the runner understands
  bool help = false;
};

// Parses argv; false with a message naming the bad argument.
bool ParseClientOptions(int argc, const char* const* argv, ClientOptions& out, std::string& error);
const char* ClientUsage();

}  // namespace app
