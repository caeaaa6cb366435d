/*
 * Sorts the command line between two parsers. One pass over argv takes the window, picture and
 * drawing options into ClientOptions and copies everything else, in its order, to a second
 * argument list. That list then goes to the runner's parser, which fills o.sim and judges the
 * arguments not known here. An error ends the parse with a message, and the fields set up to then
 * stay set, so the options count only after a true return.
 */
#include "client/ClientOptions.h"

#include <cstdlib>
#include <string_view>

namespace app {

namespace {
// Leaves out as it was when the text is not a number, so a default survives a failed parse.
bool ToInt(std::string_view s, int& out) {
  long long v = 0;
  if (!sim::ParseInt(std::string(s), v)) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

// Nothing ties this text to the parser below, so an option added there has to be added here by
// hand. The pieces join into one string literal, which the caller must not free.
const char* ClientUsage() {
  return "usage: savanna [--scene N | --career N | --free] [--profile DIR] [--seed N]\n"
         "               [--screenshot FILE [--after SECONDS]] [--script FILE] [--dump FILE]\n"
         "               [--size WxH] [--fullscreen] [--mute] [--no-vsync] [--frame-stats FILE]\n"
         "               [--set-int KEY=V] [--set-float KEY=V] [--set-string KEY=V] [--offline]\n"
         "               [--ad-fill P]\n"
         "               [--zoo [--zoo-clip NAME] [--zoo-close]] [--layout-report] [--when-ready]\n"
         "               [--autoplay]   with --career N: the runner's bot plays the level\n"
         "               [--ui-straight]\n"
         "       savanna --replay FILE [--screenshot FILE --after SECONDS]   watch a replay\n"
         "               (Space pauses, 1/2/4 set the speed, C frees the camera, Esc leaves)\n"
         "       savanna --gallery DIR [--size WxH]   every screen as DIR/NAME.png\n"
         "       savanna --bench [ROW ...]   plays the frame benchmark and prints its table\n"
         "               (rows: free-720 free-1080 free-2400 career20-720 achievements-720 shop-720\n"
         "                tasks-720 lion-720)\n"
         "Keys: WASD or arrows move, Q/E or a mouse drag look, Space claw, F fire, J jump,\n"
         "      G fly, H hunt, E eat or drink, Esc pause, Enter skip the story, F11 fullscreen,\n"
         "      F12 saves a screenshot in the profile folder. A gamepad works too.\n"
         "Menus: arrows or Tab move the focus, Enter or Space press, Esc goes back; on a\n"
         "      gamepad the D-pad or stick, A, B, and the shoulders turn tabs and pages.\n"
         "      Lists scroll by the wheel, a drag, or the arrows past their last button;\n"
         "      a swipe turns the lion and level pages.\n"
         "Every level played is recorded in the profile folder's replays/ (the last ten);\n"
         "F9 or the result panel's KEEP REPLAY button keeps one for good in replays/kept/.\n";
}

bool ParseClientOptions(int argc, const char* const* argv, ClientOptions& o, std::string& error) {
  // The runner's parser gets a list shaped like argv, so the program name goes first, even when
  // argc is 0.
  std::vector<const char*> rest{argc > 0 ? argv[0] : "savanna"};
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves i onto the value, so the loop does not read it as an option next. The word is taken as
    // it stands: --screenshot --mute names a file called --mute.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--screenshot") {
      if (!value(v)) return false;
      o.screenshot = v;
    } else if (a == "--after") {
      if (!value(v)) return false;
      double s = 0;
      if (!sim::ParseDouble(std::string(v), s) || s < 0 || s > 3600) {
        error = "--after wants seconds (0..3600), got '" + std::string(v) + "'";
        return false;
      }
      o.after = static_cast<float>(s);
    } else if (a == "--size") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      // The missing x is tested first because npos + 1 wraps to 0 and would parse the whole text
      // as the height. 1280x720 splits at index 4 into 1280 and 720.
      if (x == std::string_view::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
          o.width < 320 || o.height < 240 || o.width > 8192 || o.height > 8192) {
        error = "--size wants WIDTHxHEIGHT (at least 320x240), got '" + std::string(v) + "'";
        return false;
      }
    } else if (a == "--when-ready") {
      o.whenReady = true;
    } else if (a == "--gallery") {
      if (!value(v)) return false;
      o.gallery = v;
      if (o.gallery.empty()) {
        error = "--gallery wants a folder";
        return false;
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--frame-stats") {
      if (!value(v)) return false;
      o.frameStats = v;
    } else if (a == "--layout-report") {
      o.layoutReport = true;
    } else if (a == "--ui-straight") {
      o.uiStraight = true;
    } else if (a == "--zoo") {
      o.zoo = true;
    } else if (a == "--zoo-close") {
      // Turns the zoo on by itself, while --zoo-clip sets only the motion and leaves zoo as it is.
      o.zoo = true;
      o.zooClose = true;
    } else if (a == "--zoo-clip") {
      if (!value(v)) return false;
      o.zooClip = v;
    } else {
      // These are noted and still passed on, since the runner's parser reads them and their
      // values.
      if (a == "--profile") o.profileGiven = true;
      if (a == "--date") o.dateGiven = true;
      if (a == "--help" || a == "-h") o.help = true;
      rest.push_back(argv[i]);
    }
  }
  if (!sim::ParseOptions(static_cast<int>(rest.size()), rest.data(), o.sim, error)) return false;
  if (o.sim.help) o.help = true;
  return true;
}

}  // namespace app
