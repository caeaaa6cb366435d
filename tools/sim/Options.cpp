/*
 * Reads the command line into an Options value and holds the strict number and date parsers it
 * relies on; Condition uses ParseDouble as well. ParseOptions walks the arguments once, checks
 * each value as it is read, and tests the combinations after the loop. The first failure sets the
 * error text and returns false, with the options read so far left in the output. A repeated option
 * overwrites its earlier value, except that preferences pile up in order.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sim {
namespace {

// The help text spells out this limit by itself, so the two must change together.
constexpr int kLastCareerLevel = 20;

// Always returns false, so a caller can set the message and give up in one statement.
bool Fail(std::string& error, const std::string& message) {
  error = message;
  return false;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool ParsePref(PrefSetting::Type type, const std::string& option, const std::string& value,
               Options& out, std::string& error) {
  // Splits at the first '=', so "name=a=b" stores "a=b" under "name". The key may not be empty; an
  // empty value passes for strings only, since the number parsers refuse it.
  const auto eq = value.find('=');
  if (eq == std::string::npos || eq == 0)
    return Fail(error, option + ": expected KEY=VALUE, got " + Quoted(value));
  PrefSetting p;
  p.type = type;
  p.key = value.substr(0, eq);
  const std::string v = value.substr(eq + 1);
  if (type == PrefSetting::Int) {
    long long n = 0;
    // The range is tested on the wide value before the cast: 3000000000 parses but does not fit an
    // int, and is refused.
    if (!ParseInt(v, n) || n < INT32_MIN || n > INT32_MAX)
      return Fail(error, option + " " + p.key + ": not an integer: " + Quoted(v));
    p.i = static_cast<int>(n);
  } else if (type == PrefSetting::Float) {
    double d = 0;
    // The bound lies just under the largest float, so the cast below cannot overflow.
    if (!ParseDouble(v, d) || std::fabs(d) > 3.4e38)
      return Fail(error, option + " " + p.key + ": not a number: " + Quoted(v));
    p.f = static_cast<float>(d);
  } else {
    p.s = v;
  }
  // Appended even when the key is already there, which keeps the settings in command-line order.
  out.prefs.push_back(std::move(p));
  return true;
}

}  // namespace

bool ParseInt(const std::string& text, long long& out) {
  // For empty text strtoll would stop at once at the end of the text, and the test below would
  // accept it as 0.
  if (text.empty()) return false;
  // strtoll sets errno on failure but never clears it, so an old error would otherwise make a good
  // number fail.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be consumed: "12x" stops at the x and is refused, and a value too large
  // for long long is caught through errno.
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

bool ParseDouble(const std::string& text, double& out) {
  // strtod skips leading blanks, so they are refused here; in a check, the dump text " 5"
  // therefore stays text.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  // strtod also reads "inf" and "nan" as numbers; the finite test below turns both away.
  const double v = std::strtod(text.c_str(), &end);
  // ERANGE also flags numbers below the normal range (5e-324), which are
  // fine; only the infinities it returns on overflow are refused.
  if ((errno != 0 && errno != ERANGE) || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  // Written on success only, so a caller's default survives a failed parse.
  out = v;
  return true;
}

bool ParseDate(const std::string& text, rt::DateTime& out) {
  // Fixed width, so "2026-6-1T..." and trailing junk are refused.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return false;
  // These are the 14 digit positions, all but the five separators tested above. The fixed length
  // makes each index valid.
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u, 17u, 18u})
    if (text[i] < '0' || text[i] > '9') return false;
  // atoi reports no errors, which does no harm here because each slice is known to be digits.
  auto num = [&](size_t at, size_t len) { return std::atoi(text.substr(at, len).c_str()); };
  rt::DateTime d{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // The right shape is not enough to make a date, so the fields are checked as a whole before out
  // changes.
  if (!d.IsValid()) return false;
  out = d;
  return true;
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  // Starts from the defaults, so a reused struct keeps nothing from an earlier call.
  out = Options{};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      // Splits at the first '=' only: "--set-int=lvlunlock=1" becomes the option "--set-int" with
      // the value "lvlunlock=1". Single-dash arguments are not split.
      const auto eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        inlineValue = true;
      }
    }
    // For options without a value: "--quiet=1" is an error, so the value is not silently dropped.
    auto flag = [&]() {
      if (inlineValue) return Fail(error, arg + " takes no value");
      return true;
    };
    // Supplies the value, inline or from the next argument. Advancing i keeps the loop from
    // reading that argument as an option, and it is taken even when it starts with dashes: "--dump
    // --quiet" names a file "--quiet". An inline value may be empty, as in "--fps=", and is left
    // to the option's own check.
    auto need = [&]() {
      if (inlineValue) return true;
      if (i + 1 >= argc) return Fail(error, arg + " needs a value");
      value = argv[++i];
      return true;
    };

    if (arg == "--help" || arg == "-h") {
      if (!flag()) return false;
      out.help = true;
    } else if (arg == "--profile") {
      if (!need()) return false;
      if (value.empty()) return Fail(error, "--profile: empty directory name");
      out.profile = value;
    } else if (arg == "--scene") {
      if (!need()) return false;
      long long n = 0;
      if (!ParseInt(value, n) || n < 0 || n > 2)
        return Fail(error, "--scene: expected 0, 1 or 2, got " + Quoted(value));
      out.scene = static_cast<int>(n);
      // Tells an explicit "--scene 0" from the default 0, which the exclusion tests below depend
      // on.
      out.sceneGiven = true;
    } else if (arg == "--career") {
      if (!need()) return false;
      long long n = 0;
      if (!ParseInt(value, n) || n < 1 || n > kLastCareerLevel)
        return Fail(error, "--career: expected a level from 1 to " + std::to_string(kLastCareerLevel) +
                               ", got " + Quoted(value));
      out.career = static_cast<int>(n);
    } else if (arg == "--free") {
      if (!flag()) return false;
      out.freeMode = true;
    } else if (arg == "--set-int") {
      // The order matters: need fills in the value that ParsePref then reads, and || skips
      // ParsePref when there is none.
      if (!need() || !ParsePref(PrefSetting::Int, arg, value, out, error)) return false;
    } else if (arg == "--set-float") {
      if (!need() || !ParsePref(PrefSetting::Float, arg, value, out, error)) return false;
    } else if (arg == "--set-string") {
      if (!need() || !ParsePref(PrefSetting::String, arg, value, out, error)) return false;
    } else if (arg == "--seed") {
      if (!need()) return false;
      long long n = 0;
      // long long holds the full unsigned 32-bit range, so -1 is caught here; after the cast it
      // would pass for 4294967295.
      if (!ParseInt(value, n) || n < 0 || n > UINT32_MAX)
        return Fail(error, "--seed: expected an integer from 0 to 4294967295, got " + Quoted(value));
      out.seed = static_cast<std::uint32_t>(n);
    } else if (arg == "--fps") {
      if (!need()) return false;
      double f = 0;
      if (!ParseDouble(value, f) || f < 1.0 || f > 1000.0)
        return Fail(error, "--fps: expected frames per second from 1 to 1000, got " + Quoted(value));
      out.fps = f;
    } else if (arg == "--seconds") {
      if (!need()) return false;
      double s = 0;
      if (!ParseDouble(value, s) || s < 0.0 || s > 1e6)
        return Fail(error, "--seconds: expected seconds from 0 to 1000000, got " + Quoted(value));
      out.seconds = s;
    } else if (arg == "--script") {
      if (!need()) return false;
      if (value.empty()) return Fail(error, "--script: empty file name");
      out.script = value;
    } else if (arg == "--dump") {
      if (!need()) return false;
      if (value.empty()) return Fail(error, "--dump: empty file name");
      out.dump = value;
    } else if (arg == "--date") {
      if (!need()) return false;
      // Can write straight into the options because ParseDate leaves its output alone on failure.
      if (!ParseDate(value, out.date))
        return Fail(error, "--date: expected YYYY-MM-DDTHH:MM:SS, got " + Quoted(value));
    } else if (arg == "--offline") {
      if (!flag()) return false;
      out.offline = true;
    } else if (arg == "--ad-fill") {
      if (!need()) return false;
      double p = 0;
      if (!ParseDouble(value, p) || p < 0.0 || p > 1.0)
        return Fail(error, "--ad-fill: expected a fill rate from 0 to 1, got " + Quoted(value));
      out.adFill = p;
    } else if (arg == "--replay" || arg == "--record") {
      // The two share their checks; arg still holds the option's name, which goes into the message
      // and picks the field to set.
      if (!need()) return false;
      if (value.empty()) return Fail(error, arg + ": empty file name");
      (arg == "--replay" ? out.replay : out.record) = value;
    } else if (arg == "--check-content") {
      if (!flag()) return false;
      out.checkContent = true;
    } else if (arg == "--quiet") {
      if (!flag()) return false;
      out.quiet = true;
    } else if (arg == "--autoplay") {
      if (!flag()) return false;
      out.autoplay = true;
    } else if (arg == "--report") {
      if (!flag()) return false;
      out.report = true;
    } else {
      // Quotes the argument as typed, so an inline value shows up in the message too, as in
      // "--foo=3".
      return Fail(error, "unknown option " + Quoted(argv[i]));
    }
  }
  // The combinations are tested after the loop so that the order of the options does not matter. A
  // career of 0 means none was given, since the accepted levels start at 1.
  if (out.career > 0 && out.freeMode) return Fail(error, "--career and --free exclude each other");
  if (out.report && !out.autoplay) return Fail(error, "--report needs --autoplay");
  // --career is not refused here: with --autoplay it selects the one level to play.
  if (out.autoplay && (out.freeMode || out.sceneGiven))
    return Fail(error, std::string("--autoplay plays career levels and excludes ") + (out.freeMode ? "--free" : "--scene"));
  // --career and --free cannot both be set at this point, so the message can name the one that was
  // given.
  if ((out.career > 0 || out.freeMode) && out.sceneGiven)
    return Fail(error, std::string(out.freeMode ? "--free" : "--career") +
                           " starts in scene 2 and excludes --scene");
  // The chain stops at its first match, so one clash is named even if there are several: "--career
  // 3 --record d" beside a replay reports --career.
  if (!out.replay.empty()) {
    // The replay brings its own start; a second one would play another game.
    const char* clash = out.career > 0 ? "--career" : out.freeMode ? "--free" : out.sceneGiven ? "--scene" :
                        !out.prefs.empty() ? "--set-int/--set-float/--set-string" : !out.record.empty() ? "--record" : out.autoplay ? "--autoplay" :
                        nullptr;
    if (clash)
      return Fail(error, std::string("--replay starts the level it recorded, with its own profile, seed and clock; ") +
                             clash + " cannot go with it");
  }
  return true;
}

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
const char* HelpText() {
  // The raw literal ends at the first closing parenthesis followed directly by a double quote, so
  // the text may not contain that pair. Ranges and defaults are written out by hand and have to
  // follow changes to the checks in ParseOptions.
  return R"(usage: savanna-sim [options]

Runs the game headless, driven by a script, and prints its trace:
  [12.350] INFO text   (also WARN, ERROR, EVENT, SOUND, SCENE, AD)

Options:
  --profile DIR          profile directory (default: a fresh temporary one,
                         removed at exit)
  --scene N              start scene: 0 splash, 1 main menu, 2 gameplay
                         (default 0)
  --career N             career level N (1..20): "ModeToPlay" = 0, start in
                         scene 2
  --free                 free mode: "ModeToPlay" = 1, start in scene 2
  --set-int KEY=V        preferences written before the start, after --career
  --set-float KEY=V      and --free, in command-line order
  --set-string KEY=V
  --seed N               random seed (default 1)
  --fps F                simulated frames per second (default 60)
  --seconds S            simulated unscaled seconds to run; script commands
                         after S do not run. Without it the run lasts until
                         the script has nothing left to do (every command run,
                         no 'until' or 'every' pending), plus one frame; with
                         neither --seconds nor --script, one frame.
  --script FILE          input script; - reads standard input
  --dump FILE            write the state as JSON at exit
  --date YYYY-MM-DDTHH:MM:SS
                         local clock at the start (default
                         2026-06-01T10:00:00); it advances with simulated time
  --offline              no network reachability
  --ad-fill P            fill rate of the simulated ad networks, 0..1
                         (default: the rate the ad content sets)
  --replay FILE          play back a replay recorded by the game (its level,
                         profile, seed, clock and every frame's input); the
                         trace's times count from the level's start. A
                         replay from another game version or content is
                         refused (exit 2)
  --record DIR           write a replay of every level the run plays into DIR
  --check-content        validate every content file and exit
  --quiet                print nothing but errors and failed checks (stderr)
  --autoplay             a bot plays the career level given by --career, or
                         every career level in turn (each in a fresh profile
                         with the same --set-* preferences): it reads past the
                         stories, takes the objectives in order, fights with
                         claw, fire and hunt, eats when hurt and brings the
                         family home. Without --seconds a level's run stops
                         at 900 simulated seconds. A script still runs beside it
                         (and the run lasts until the script is through)
  --report               with --autoplay: instead of the trace, one line per
                         level (won or lost, simulated time, share of the
                         level clock used, health left, damage taken, kills)
                         and the totals
  --help                 this text

Script: one command per line, '#' starts a comment, T in simulated unscaled
seconds since the start; commands at the same time run in file order.
  at T axis NAME VALUE          hold "Horizontal", "Vertical" (through the
                                on-screen joystick) or "Mouse X" (the drag
                                area) at VALUE until changed
  at T steer point X Z | animal I | destination | family | off
                                autopilot thumb toward the target, relative to
                                the live camera; full deflection until within
                                2 m; while it steers it overrides held axes
  at T press NAME               click the first active, interactable button
                                named NAME (else: WARN press NAME: not clickable)
  at T every S press NAME for D press NAME at T, T+S, ... while less than D
                                seconds have passed (not paused by 'until')
  at T slider NAME VALUE        move a slider
  at T type NAME TEXT           type TEXT into an input field and confirm
  at T tap-mark I               tap the marker of living animal I
  at T tap NAME                 a finger down and up at the centre of the
                                active object NAME (what lies on top there
                                takes it, as for a player)
  at T drag NAME by DX DY [over S]
                                a finger lands on NAME's centre and moves by
                                DX DY canvas units (y up) in S seconds (0.25
                                by default), then lifts: lists scroll, a
                                quick flick glides on
  at T nav KEY [for D]          menu focus: up, down, left, right, next, previous,
                                press (the focused button), back (the screen's back button),
                                next-tab, previous-tab (the shop's tabs, the lion and
                                level pages); held D seconds, moves repeat as a held
                                key or stick does
  at T focus lost | gained      the application goes to the background or
                                comes back (as the window's focus does)
  at T event OBJECT.OPERATION   call an operation on an active object
  at T dump FILE                write the state now
  at T expect PATH OP VALUE     check the state: PATH is a JSON pointer into
                                the dump; OP is == != < <= > >= ~= (within
                                1e-3, element-wise on arrays) or contains
                                (text contains, or array has an element equal
                                to VALUE or a text element containing it)
  at T until PATH OP VALUE within S
                                pause the script until the check holds (later
                                commands shift by the wait); fails like expect
                                after S seconds, or when the run ends first
  Names and values with spaces may be written as "JSON strings". VALUE is
  JSON when it parses as JSON, else text; a text value of the dump is
  compared with VALUE as text.

Exit status: 0; 1 when an expect or until failed, or the bot lost a level;
2 for unusable arguments, content or script.
)";
}

}  // namespace sim
