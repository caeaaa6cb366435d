/*
 * Carries a simulator command from its arguments to an exit status. RunMain reads the options and
 * the script, then hands them to one Session, or with autoplay to a new Session per level. A
 * session sets up the process-wide runtime and steps a fixed-rate loop in which the script and the
 * bot act before the engine ticks; stamp_ is the simulated time they share with the trace. Because
 * the runtime is global, sessions must not overlap: each one resets it at start-up and again on
 * destruction.
 */
#include "Runner.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "Bridge.h"
#include "ads/AdsSettings.h"
#include "Dump.h"
#include "Options.h"
#include "Profile.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelResult.h"
#include "audio/Audio.h"
#include "content/Content.h"
#include "core/Hooks.h"
#include "core/World.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "prefs/Prefs.h"
#include "replay/Headless.h"
#include "replay/Recorder.h"
#include "replay/Store.h"
#include "random/Random.h"
#include "scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "services/SimVideoAdNetwork.h"
#include "ui/PlayerInput.h"
#include "ui/Screen.h"

namespace sim {
namespace {

constexpr const char* kProgram = "savanna-sim: ";
constexpr int kCareerLevels = 20;
// A bot run that has not ended by then is stuck (every clock is shorter).
constexpr double kAutoplayGuard = 900.0;

bool ReadScript(const std::string& file, std::istream* input, std::string& text, std::string& error) {
  std::ostringstream buf;
  if (file == "-") {
    std::istream& in = input ? *input : std::cin;
    buf << in.rdbuf();
  } else {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
      error = "--script: cannot read \"" + file + "\"";
      return false;
    }
    // Inserting an empty file sets failbit on buf, which nobody looks at, so an empty script
    // simply reads as empty text.
    buf << f.rdbuf();
  }
  text = buf.str();
  return true;
}

// One run from start-up to exit; the destructor leaves the process as it
// found it, whichever way the run ends.
class Session {
 public:
  Session(const Options& opt, std::ostream& out, std::ostream& err) : opt_(opt), out_(out), err_(err) {}
  // The order matters: the recorder lets go of replays_ before that closes, and Prefs lets go of
  // store_ before that closes. The runtime is reset while both the store and this session still
  // exist, because objects being destroyed may still use them.
  ~Session() {
    recorder_.Detach();
    replays_.Close();
    ResetRuntime();
    rt::Prefs::Use(nullptr);
    store_.Close();
    out_.flush();
    err_.flush();
  }

  // With a bot, it plays beside the script and the run lasts until the level ends.
  int Run(Script script, const RunSetup& setup, AutoPlayer* bot = nullptr);

 private:
  void InstallTrace();
  int StartUp(const RunSetup& setup);
  void Frame();

  const Options& opt_;
  std::ostream& out_;
  std::ostream& err_;
  // Declared before the stores and so destroyed after them: a temporary directory is removed only
  // once the files in it are closed.
  Profile profile_;
  rt::PrefStore store_;
  replay::Store replays_;
  replay::Recorder recorder_;
  double stamp_ = 0;  // simulated unscaled seconds, stamps every line
  std::string line_;
};

void Session::InstallTrace() {
  const bool quiet = opt_.quiet;
  // Both callbacks capture this session, so they must be gone before it is; the destructor sees to
  // that through ResetRuntime.
  rt::Log::AddSink([this, quiet](const rt::LogLine& l) {
    if (quiet && l.kind != rt::LogKind::Error) return;
    rt::Log::FormatTo(l, line_);
    line_.push_back('\n');
    (quiet ? err_ : out_).write(line_.data(), static_cast<std::streamsize>(line_.size()));
  });
  rt::Log::SetTimeSource([this] { return stamp_; });
}

// Returns -1 when the run should go on. Anything else is an exit status that Run hands back at
// once: 0 after a content check that passed, 2 when something could not be set up.
int Session::StartUp(const RunSetup& setup) {
  ResetRuntime();
  std::string error;
  if (!profile_.Open(opt_.profile, error)) {
    err_ << kProgram << error << "\n";
    return 2;
  }
  InstallTrace();

  store_.Open(profile_.File("profile.db"));
  rt::Prefs::Use(&store_);
  // Written before the listed preferences, so an Int setting for ModeToPlay on the command line
  // has the last word.
  if (opt_.career > 0) rt::Prefs::SetInt("ModeToPlay", 0);
  if (opt_.freeMode) rt::Prefs::SetInt("ModeToPlay", 1);
  for (const PrefSetting& p : opt_.prefs) {
    switch (p.type) {
      case PrefSetting::Int: rt::Prefs::SetInt(p.key, p.i); break;
      case PrefSetting::Float: rt::Prefs::SetFloat(p.key, p.f); break;
      case PrefSetting::String: rt::Prefs::SetString(p.key, p.s); break;
    }
  }

  rt::Random::Seed(opt_.seed);
  rt::Clock::SetFixed(opt_.date);
  rt::Clock::SetElapsedSource([this] { return stamp_; });

  rt::Device::SetHeadless(true);
  rt::Device::SetReachable(!opt_.offline);
  rt::Analytics::SetDirectory(profile_.dir());

  // The game registers its content validators with its scenes, so the check
  // comes after the registration.
  if (setup.registerGame) setup.registerGame();
  else game::RegisterGame();
  // Every problem is logged before the run gives up, so one start shows the whole list.
  const std::vector<std::string> problems = rt::Content::CheckAll();
  for (const std::string& p : problems) rt::Log::Error(p);
  if (!problems.empty()) return 2;
  InstallAdNetworks(opt_);
  if (opt_.checkContent) {
    rt::Log::Info("content ok");
    return 0;
  }
  if (!opt_.record.empty()) {
    if (!replays_.Open(opt_.record, 0, error)) {
      err_ << kProgram << "--record: " << error << "\n";
      return 2;
    }
    // The recorder gets the ad settings in force, read back from the installed network and not
    // worked out again from the options. Default settings stand in when there is no simulated
    // video network.
    rt::SimAdSettings ads;
    if (rt::SimVideoAdNetwork* v = rt::Services::SimVideo()) ads = v->Settings();
    recorder_.Attach({"savanna-sim", opt_.seed, ads, opt_.offline, [this] { return stamp_; }, 1.0 / opt_.fps},
                     &replays_);
    rt::Hooks::RegisterAction("keep-replay", [this](int) { return replays_.Keep(recorder_); });
  }
  return -1;
}

// One fixed step, 1/60 s at 60 fps. The recorder brackets both the engine tick and the services
// update, so the two belong to the same recorded frame.
void Session::Frame() {
  const double dt = 1.0 / opt_.fps;
  recorder_.BeforeFrame(static_cast<float>(dt), dt);
  rt::Engine::Get().Tick(static_cast<float>(dt));
  rt::Services::Update(dt);
  recorder_.AfterFrame();
}

int Session::Run(Script script, const RunSetup& setup, AutoPlayer* bot) {
  if (int status = StartUp(setup); status >= 0) return status;

  ScriptPlayer player(std::move(script));
  std::string error;
  // Comes after StartUp, which registers the game's hooks, and before the first frame, so a
  // failure here leaves nothing simulated.
  if (!player.CheckHooks(error)) {
    err_ << kProgram << error << "\n";
    return 2;
  }
  // Playback takes the place of the scene load and the frame loop below; the bot has no part in
  // it.
  if (!opt_.replay.empty()) {
    if (!replay::PlayHeadless(opt_.replay, opt_.seconds, player, stamp_, error)) {
      err_ << kProgram << error << "\n";
      return 2;
    }
    player.Finish(stamp_);
    if (setup.atEnd) setup.atEnd();
    if (!opt_.dump.empty() && !WriteDumpFile(opt_.dump, BuildDump(stamp_), error)) rt::Log::Error(error);
    return player.failed() ? 1 : 0;
  }
  // Set before the scene loads, so the level is already chosen when the scene starts.
  if (opt_.career > 0) bridge::SetCareerLevel(opt_.career);
  if (!rt::Engine::Get().scenes().LoadImmediate(opt_.StartScene())) return 2;

  // With --seconds the run lasts that long; without, until the script has
  // nothing left, plus one frame.
  const std::optional<double> seconds = opt_.seconds ? opt_.seconds
                                        : bot          ? std::optional<double>(kAutoplayGuard)
                                                       : std::nullopt;
  // Rounds up to whole frames: 0.51 s at 60 fps is 30.6, so 31 frames. The small subtraction keeps
  // a product that rounding pushed just above a whole number from costing an extra frame.
  const long long lastFrame = seconds ? static_cast<long long>(std::ceil(*seconds * opt_.fps - 1e-9)) : -1;
  long long frame = 0;
  bool tail = false;
  for (;;) {
    // Computed from the frame count, not summed, so rounding errors do not pile up. At 60 fps the
    // script acts in frame 0 at time 0, and the tick that follows is stamped 1/60.
    stamp_ = static_cast<double>(frame) / opt_.fps;
    {
      rt::ui::PlayerInputScope input;  // the script and the bot play: a recording sees their input
      player.Run(stamp_);
      // The run ends with the level, or after it once the script is through.
      if (bot) bot->Step(stamp_);
    }
    // Both must be done: a script with commands left keeps the run going after the level has
    // ended, up to the time limit.
    if (bot && bot->Done() && player.Done()) break;
    if (seconds) {
      if (frame >= lastFrame) break;
    } else if (player.Done()) {
      // If Done holds from frame 10 on, frame 10 is still simulated, which lets the last command
      // take effect, and the loop leaves at frame 11.
      if (tail) break;
      tail = true;
    }
    {
      rt::ui::PlayerInputScope input;
      player.ApplyInputs();
      if (bot) bridge::HoldJoystick(bot->Thumb());
    }
    stamp_ = static_cast<double>(frame + 1) / opt_.fps;
    Frame();
    ++frame;
  }
  player.Finish(stamp_);
  if (bot) bot->Stop(stamp_, "the level had not ended");
  // Recording stops before atEnd and the dump. The destructor repeats both calls for runs that
  // return early, so they have to tolerate being called twice.
  recorder_.Detach();
  replays_.Close();
  if (setup.atEnd) setup.atEnd();

  if (!opt_.dump.empty() && !WriteDumpFile(opt_.dump, BuildDump(stamp_), error)) rt::Log::Error(error);
  // Changes the profile file has refused so far are said while the trace is on.
  store_.Flush();
  if (store_.Pending() > 0)
    rt::Log::Error("prefs: " + std::to_string(store_.Pending()) + " change(s) are not saved: \"" + store_.Path() +
                   "\" is held by another program");
  return player.failed() ? 1 : 0;
}

// Takes the session by reference so that it outlives the catch blocks: its log sink is still
// installed when the error is logged.
int Guarded(Session& session, Script script, const RunSetup& setup, AutoPlayer* bot) {
  try {
    return session.Run(std::move(script), setup, bot);
  } catch (const rt::ContentError& e) {
    rt::Log::Error(e.what());
    return 2;
  } catch (const std::exception& e) {
    rt::Log::Error(std::string("the game stopped: ") + e.what());
    return 2;
  }
}

// Each level in a session of its own: a fresh profile with the same
// preferences, the same seed.
int Autoplay(const Options& opt, const Script& script, std::ostream& out, std::ostream& err, const RunSetup& setup) {
  std::vector<LevelResult> results;
  int status = 0;
  const int first = opt.career > 0 ? opt.career : 1, last = opt.career > 0 ? opt.career : kCareerLevels;
  for (int level = first; level <= last; ++level) {
    Options one = opt;
    // A level above 0 is what makes StartUp select career mode and StartScene return 2.
    one.career = level;
    if (opt.report) one.quiet = true;
    AutoPlayer bot(level);
    int s = 0;
    {
      // The inner scope ends the session before the report line is written, so its trace is
      // flushed and the runtime reset before the next level begins.
      Session session(one, out, err);
      s = Guarded(session, script, setup, &bot);
    }
    // Status 2 means the level could not be run, so the remaining levels and the report are
    // dropped. A lost level or failed check only turns the final status to 1, and the other levels
    // still play.
    if (s == 2) return 2;
    results.push_back(bot.result());
    if (!opt.report) out << ReportLine(bot.result()) << "\n";
    if (s != 0 || !bot.result().won) status = 1;
  }
  if (opt.report) WriteReport(out, results);
  return status;
}

}  // namespace

void InstallAdNetworks(const Options& options) {
  rt::SimAdSettings ads = game::AdsSettings::LoadIfPresent().Networks();
  if (options.adFill) ads.fillRate = *options.adFill;
  ads.reachable = !options.offline;
  ads.seed = options.seed;
  rt::Services::UseSimulated(ads);
}

// Runs before a session as well as after it, so each step must cope with a runtime that was never
// used.
void ResetRuntime() {
  // The trace ends with the run: teardown is not part of it.
  rt::Log::Reset();
  // Objects first, while the services their OnDestroy may use still stand.
  rt::Engine::Reset();
  rt::Engine::Get().scenes().ClearRegistrations();
  rt::ClearTemplates();
  rt::Hooks::Clear();
  rt::Content::Reset();
  rt::Services::Reset();
  rt::Audio::Reset();
  rt::Input::ResetAxes();
  rt::Screen::Reset();
  rt::Clock::SetReal();
  rt::Device::SetReachable(true);
  rt::Device::SetHeadless(false);
  rt::Prefs::ResetMemory();
  bridge::Forget();
  // Once more, so that nothing the teardown logged carries over into the next run.
  rt::Log::Reset();
}

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const RunSetup& setup) {
  Options opt;
  std::string error;
  if (!ParseOptions(argc, argv, opt, error)) {
    err << kProgram << error << " (see --help)\n";
    return 2;
  }
  if (opt.help) {
    out << HelpText();
    return 0;
  }
  Script script;
  // The script is read and checked before a session exists, so a bad one leaves the runtime
  // untouched.
  if (!opt.script.empty()) {
    std::string text;
    if (!ReadScript(opt.script, setup.input, text, error) || !ParseScript(text, script, error) ||
        !CheckFrameRate(script, opt.fps, error)) {
      err << kProgram << error << "\n";
      return 2;
    }
  }
  if (opt.autoplay) return Autoplay(opt, script, out, err, setup);
  Session session(opt, out, err);
  return Guarded(session, std::move(script), setup, nullptr);
}

int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const RunSetup& setup) {
  // The pointers borrow from args, which outlives the call. The closing null follows the
  // convention of main and is not counted: two arguments make four entries and an argc of 3.
  std::vector<const char*> argv{"savanna-sim"};
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return RunMain(static_cast<int>(args.size() + 1), argv.data(), out, err, setup);
}

}  // namespace sim
