#include "client/Client.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Bridge.h"
#include "Dump.h"
#include "Profile.h"
#include "Runner.h"
#include "Script.h"
#include "audio/Audio.h"
#include "audio/AudioMixer.h"
#include "audio/SdlAudioBackend.h"
#include "client/Zoo.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "content/Content.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "prefs/Prefs.h"
#include "prefs/ProfileDir.h"
#include "random/Random.h"
#include "render/Screenshot.h"
#include "render/gl/Gl.h"
#include "scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "services/SimVideoAdNetwork.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/LayoutReport.h"
#include "ui/Joystick.h"
#include "ui/Screen.h"
#include "ui/PlayerInput.h"
#include "ui/UiQuery.h"
#include "core/Hooks.h"
#include "replay/Identity.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  text = s.str();
  return true;
}

std::optional<Action> KeyAction(SDL_Keycode k) {
  switch (k) {
    case SDLK_w: case SDLK_UP: return Action::MoveUp;
    case SDLK_s: case SDLK_DOWN: return Action::MoveDown;
    case SDLK_a: case SDLK_LEFT: return Action::MoveLeft;
    case SDLK_d: case SDLK_RIGHT: return Action::MoveRight;
    case SDLK_q: return Action::LookLeft;
    case SDLK_e: return Action::Eat;
    case SDLK_SPACE: return Action::Claw;
    case SDLK_f: return Action::Fire;
    case SDLK_j: return Action::Jump;
    case SDLK_g: return Action::Fly;
    case SDLK_h: return Action::Hunt;
    case SDLK_ESCAPE: return Action::Pause;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Action::Confirm;
    case SDLK_F11: return Action::Fullscreen;
    default: return std::nullopt;
  }
}

std::optional<Action> PadAction(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Action::Claw;
    case SDL_CONTROLLER_BUTTON_B: return Action::Fire;
    case SDL_CONTROLLER_BUTTON_X: return Action::Jump;
    case SDL_CONTROLLER_BUTTON_Y: return Action::Hunt;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Action::Fly;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Action::Eat;
    case SDL_CONTROLLER_BUTTON_START: return Action::Pause;
    case SDL_CONTROLLER_BUTTON_BACK: return Action::Confirm;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::MoveUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::MoveDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::MoveLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::MoveRight;
    default: return std::nullopt;
  }
}

float PadAxis(Sint16 v) { return static_cast<float>(v) / 32767.0f; }

// Keys that move the menu focus (arrows, Tab), press (Enter, Space) or go
// back (Esc, Backspace).
std::optional<rt::ui::NavKey> MenuKey(SDL_Keycode k, Uint16 mod) {
  using rt::ui::NavKey;
  switch (k) {
    case SDLK_UP: return NavKey::Up;
    case SDLK_DOWN: return NavKey::Down;
    case SDLK_LEFT: return NavKey::Left;
    case SDLK_RIGHT: return NavKey::Right;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next;
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE: return NavKey::Submit;
    case SDLK_ESCAPE: case SDLK_BACKSPACE: return NavKey::Cancel;
    default: return std::nullopt;
  }
}

std::optional<rt::ui::NavKey> MenuPadButton(Uint8 b) {
  using rt::ui::NavKey;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavKey::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavKey::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavKey::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavKey::Right;
    case SDL_CONTROLLER_BUTTON_A: return NavKey::Submit;
    case SDL_CONTROLLER_BUTTON_B: return NavKey::Cancel;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return NavKey::PreviousTab;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return NavKey::NextTab;
    default: return std::nullopt;
  }
}

}  // namespace

// SDL stops only after the client's textures, buffers, window and GL context
// are gone (its members go before this one, the first).
Client::SdlSession::~SdlSession() { SDL_Quit(); }

Client::Client() = default;

Client::~Client() {
  rt::Engine::Get().SetRenderHook(nullptr);
  sim::ResetRuntime();
  rt::Prefs::Use(nullptr);
  store_.Close();
  for (auto* p : pads_) SDL_GameControllerClose(p);
}

rt::Vec2 Client::ToScreen(float wx, float wy) const {
  float sx = static_cast<float>(width_) / static_cast<float>(std::max(windowW_, 1));
  float sy = static_cast<float>(height_) / static_cast<float>(std::max(windowH_, 1));
  return {wx * sx, static_cast<float>(height_) - wy * sy};
}

void Client::UpdateScreenSize() {
  window_.DrawableSize(width_, height_);
  SDL_GetWindowSize(window_.handle(), &windowW_, &windowH_);
  rt::Screen::SetSize({static_cast<float>(width_), static_cast<float>(height_)});
}

int Client::StartGame() {
  const sim::Options& so = opt_.sim;
  std::string error;
  profile_ = std::make_unique<sim::Profile>();
  // The player's own profile unless one is named; the runner's default of a
  // throw-away profile suits tests, not play. A replay is watched in a
  // throw-away profile: it must not touch the player's coins.
  if (!so.replay.empty()) viewer_.emplace();
  std::string dir = viewer_ ? std::string() : opt_.profileGiven ? so.profile : rt::ProfileDir();
  if (!profile_->Open(dir, error)) {
    std::fprintf(stderr, "savanna: %s\n", error.c_str());
    return 2;
  }
  rt::Log::SetTimeSource([this] { return clock_; });
  rt::Log::AddSink([](const rt::LogLine& l) {
    if (l.kind == rt::LogKind::Warn || l.kind == rt::LogKind::Error) {
      // The game warns in play (a hit's health bar): the line reuses its buffer.
      static std::string s;
      if (s.capacity() < 256) s.reserve(256);
      rt::Log::FormatTo(l, s);
      std::fprintf(stderr, "%s\n", s.c_str());
    }
  });
  store_.Open(profile_->File("profile.db"));
  rt::Prefs::Use(&store_);
  if (so.career > 0) rt::Prefs::SetInt("ModeToPlay", 0);
  if (so.freeMode) rt::Prefs::SetInt("ModeToPlay", 1);
  for (const sim::PrefSetting& p : so.prefs) {
    switch (p.type) {
      case sim::PrefSetting::Int: rt::Prefs::SetInt(p.key, p.i); break;
      case sim::PrefSetting::Float: rt::Prefs::SetFloat(p.key, p.f); break;
      case sim::PrefSetting::String: rt::Prefs::SetString(p.key, p.s); break;
    }
  }
  rt::Random::Seed(so.seed);
  if (opt_.dateGiven) {
    rt::Clock::SetFixed(so.date);
    rt::Clock::SetElapsedSource([this] { return clock_; });
  }
  rt::Device::SetHeadless(false);
  rt::Device::SetReachable(!so.offline);
  rt::Analytics::SetDirectory(profile_->dir());

  game::RegisterGame();
  const std::vector<std::string> problems = rt::Content::CheckAll();
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "savanna: %s\n", p.c_str());
    std::fprintf(stderr, "savanna: the game will not start on broken content\n");
    return 2;
  }
  sim::InstallAdNetworks(so);

  if (!so.script.empty() || !opt_.scriptText.empty()) {
    std::string text = opt_.scriptText;
    sim::Script script;
    if (text.empty() && !ReadFile(so.script, text)) {
      std::fprintf(stderr, "savanna: --script: cannot read \"%s\"\n", so.script.c_str());
      return 2;
    }
    if (!sim::ParseScript(text, script, error)) {
      std::fprintf(stderr, "savanna: %s\n", error.c_str());
      return 2;
    }
    script_.emplace(std::move(script));
    if (!script_->CheckHooks(error)) {
      std::fprintf(stderr, "savanna: %s\n", error.c_str());
      return 2;
    }
  }
  if (viewer_) {
    if (!viewer_->Load(so.replay, error) || !viewer_->Start([this] { return clock_; }, error)) {
      std::fprintf(stderr, "savanna: %s\n", error.c_str());
      return 2;
    }
    std::fprintf(stderr, "savanna: %s\n", viewer_->playback().Summary().c_str());
    std::fprintf(stderr, "savanna: Space pauses, 1/2/4 set the speed, C frees the camera, Esc leaves\n");
    return -1;
  }
  if (!StartRecording()) std::fprintf(stderr, "savanna: playing without recording replays\n");
  if (so.career > 0) sim::bridge::SetCareerLevel(so.career);
  if (so.autoplay) {
    if (so.career <= 0) {
      std::fprintf(stderr, "savanna: --autoplay plays the level --career names\n");
      return 2;
    }
    bot_.emplace(so.career);
  }
  if (!rt::Engine::Get().scenes().LoadImmediate(so.StartScene())) {
    std::fprintf(stderr, "savanna: scene %d does not exist\n", so.StartScene());
    return 2;
  }
  return -1;
}

int Client::Run(const ClientOptions& options) {
  opt_ = options;
  runStart_ = Clock::now();
  screenshotMode_ = !opt_.screenshot.empty();
  benchMode_ = !opt_.benchRow.empty();
  fixedStep_ = screenshotMode_ || benchMode_;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "savanna: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  // A missing gamepad subsystem only means no gamepad.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  std::string error;
  if (!window_.Open("Savanna", opt_.width, opt_.height, opt_.vsync && !screenshotMode_, error)) {
    std::fprintf(stderr, "savanna: %s\n", error.c_str());
    return 1;
  }
  if (opt_.fullscreen) window_.ToggleFullscreen();
  if (!world_.Init(error) || !ui_.Init(error)) {
    std::fprintf(stderr, "savanna: %s\n", error.c_str());
    return 1;
  }
  ui_.renderer().SetPictures(!opt_.uiStraight);
  UpdateScreenSize();
  world_.SetCompleteWorld(screenshotMode_);

  if (!opt_.mute && !screenshotMode_) {
    auto backend = std::make_unique<SdlAudioBackend>();
    if (backend->Open(error)) {
      audio_ = backend.get();
      // Music is made in the background at once, so it is ready when a scene asks.
      backend->Prepare({"MainMenu", "GamePlay", "ButtonClick"});
      rt::Audio::SetBackend(std::move(backend));
    } else {
      std::fprintf(stderr, "savanna: %s; playing without sound\n", error.c_str());
    }
  }

  int status = -1;
  if (opt_.zoo) {
    BuildZoo(opt_.zooClip, opt_.zooClose);
  } else {
    status = StartGame();
    if (status >= 0) return status;
  }
  rt::Engine::Get().SetRenderHook([this] { Render(); });
  Prepare();
  Loop();
  if (opt_.layoutReport) {
    // Sprite names the game uses that the atlas has no drawing for.
    std::vector<std::string> unknown;
    rt::ForEachObject([&](rt::SceneObject& o) {
      if (auto* img = o.GetComponent<rt::Image>())
        if (!ui_.sprites().Known(img->sprite) &&
            std::find(unknown.begin(), unknown.end(), img->sprite) == unknown.end())
          unknown.push_back(img->sprite);
    });
    for (const std::string& u : unknown) std::fprintf(stderr, "savanna: sprite \"%s\" is unknown to the sprite atlas\n", u.c_str());
    auto problems = CheckLayout({static_cast<float>(width_), static_cast<float>(height_)}, &ui_.font());
    std::fprintf(stderr, "savanna: %zu layout problems at %dx%d\n", problems.size(), width_, height_);
    for (const LayoutProblem& p : problems) std::fprintf(stderr, "  %s\n", p.Describe().c_str());
  }
  if (!opt_.sim.dump.empty()) {
    if (!sim::WriteDumpFile(opt_.sim.dump, sim::BuildDump(clock_), error))
      std::fprintf(stderr, "savanna: %s\n", error.c_str());
  }
  if (benchMode_) PrintBenchLine();
  if (!opt_.frameStats.empty() || screenshotMode_) {
    std::string report = stats_.Report(stats_.frames() > 30 ? 10 : 0);
    if (!opt_.frameStats.empty()) {
      std::ofstream f(opt_.frameStats);
      f << report;
    }
    std::fprintf(stderr, "savanna: %s", report.c_str());
    const TiledStats& ts = world_.tileStats();
    std::fprintf(stderr, "savanna: world tiles %d/%d drawn, triangles %zu of %zu, creatures %d, particles %zu, ui quads %zu "
                 "(%zu drawn straight), %zu frames laid again, %zu without the world\n",
                 ts.drawn, ts.tiles, ts.drawnTriangles, ts.triangles, world_.stats().creatures, world_.stats().particles,
                 ui_.quads(), ui_.renderer().straightQuads(), ui_.repeats(), worldHidden_);
  }
  if (script_ && script_->failed()) exitStatus_ = std::max(exitStatus_, 1);
  recording_.Stop();
  rt::Engine::Get().SetRenderHook(nullptr);
  return exitStatus_;
}

void Client::PrintBenchLine() const {
  const FrameSummary s = stats_.Summarize(stats_.frames() > 30 ? 10 : 0);
  const TiledStats& ts = world_.tileStats();
  std::printf("bench %s fps=%.1f p50=%.1f p95=%.1f p99=%.1f max=%.1f logic=%.2f world=%.1f ui=%.2f present=%.2f "
              "first=%.0f firstLogic=%.0f firstWorld=%.0f firstUi=%.0f start=%.0f tiles=%d/%d triangles=%zu quads=%zu "
              "frames=%zu ground=%zu props=%zu grass=%zu creatures=%d/%d creatureTris=%zu uiRepeats=%zu\n",
              opt_.benchRow.c_str(), s.fps, s.p50, s.p95, s.p99, s.max, s.mean.logic, s.mean.world, s.mean.ui,
              s.mean.present, firstFrameMs_, first_.logic, first_.world, first_.ui, startMs_, ts.drawn, ts.tiles,
              ts.drawnTriangles, ui_.quads(), s.frames,
              ts.groundDrawn, ts.propsDrawn, ts.grassDrawn, world_.stats().creatures,
              world_.stats().creatures + world_.stats().creaturesCulled, world_.stats().creatureTriangles, ui_.repeats());
  std::fflush(stdout);
}

void Client::Loop() {
  auto last = Clock::now();
  const double fixed = 1.0 / 60.0;
  while (!quit_) {
    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    // A screenshot or a benchmark replays the same game time whatever the machine's speed.
    float dt = fixedStep_ ? static_cast<float>(fixed) : static_cast<float>(std::min(real, 0.1));
    if (screenshotMode_) {
      double next = clock_ + dt;
      bool last_frame = next >= opt_.after - 1e-6;
      // Draw a few frames on the way so the window shows progress, and the
      // last one; measuring draws them all.
      int frameIndex = static_cast<int>(std::lround(next / fixed));
      drawThisFrame_ = last_frame || frameIndex % 6 == 0 || !opt_.frameStats.empty();
    }
    if (screenshotMode_ && opt_.whenReady) {
      // The shot comes on the frame after the script is done; that frame is drawn.
      drawThisFrame_ = shotReady_ || clock_ + dt >= opt_.after - 1e-6;
    }
    Frame(dt);
    if (screenshotMode_ && opt_.whenReady) {
      if (shotReady_ || clock_ >= opt_.after - 1e-6) {
        if (!shotReady_) std::fprintf(stderr, "savanna: the script was not done by %.0f s\n", opt_.after);
        exitStatus_ = TakeShot() ? 0 : 1;
        quit_ = true;
      }
      shotReady_ = !script_ || script_->Done();
    } else if (screenshotMode_ && clock_ >= opt_.after - 1e-6) {
      exitStatus_ = TakeShot() ? 0 : 1;
      quit_ = true;
    }
    if (opt_.sim.seconds && clock_ >= *opt_.sim.seconds) quit_ = true;
  }
}

bool Client::TakeShot() {
  std::string error;
  // The last frame is still in the back buffer (it is read before the swap).
  ReadFrame(width_, height_, shot_);
  if (!WritePng(opt_.screenshot, width_, height_, shot_, error)) {
    std::fprintf(stderr, "savanna: %s\n", error.c_str());
    return false;
  }
  std::fprintf(stderr, "savanna: wrote %s (%dx%d) after %.2f s\n", opt_.screenshot.c_str(), width_, height_, clock_);
  return true;
}

void Client::Frame(float dt) {
  if (viewer_) return WatchFrame(dt);
  auto t0 = Clock::now();
  {
    // Whatever the device, the input reaches the widgets inside this scope,
    // where the level's recording sees it.
    rt::ui::PlayerInputScope input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    clock_ += dt;
    if (script_) script_->Run(clock_);
    if (bot_) {
      if (opt_.botHook) opt_.botHook(true);
      bot_->Step(clock_);
      sim::bridge::HoldJoystick(bot_->Thumb());
      if (opt_.botHook) opt_.botHook(false);
    }
    ApplyInput(dt);
    if (script_) script_->ApplyInputs();
  }
  sample_ = {};
  held_ = false;
  recording_.BeforeFrame(dt);
  rt::Engine::Get().Tick(dt);  // draws through the render hook
  rt::Services::Update(dt);
  recording_.AfterFrame();
  rt::Audio::Backend().Update(dt);
  auto t1 = Clock::now();
  sample_.logic = Ms(t0, t1) - sample_.world - sample_.ui;
  // The screenshot's frame stays in the back buffer until it is read.
  const bool shotFrame = screenshotMode_ && (opt_.whenReady ? drawThisFrame_ && (shotReady_ || clock_ >= opt_.after - 1e-6)
                                                             : clock_ >= opt_.after - 1e-6);
  if (snapshotRequested_ && drawThisFrame_) {
    // F12: the frame into the profile folder.
    snapshotRequested_ = false;
    std::string error;
    std::string path = profile_ ? profile_->File("screenshot-" + std::to_string(static_cast<long>(clock_ * 1000)) + ".png")
                                : "savanna-screenshot.png";
    ReadFrame(width_, height_, shot_);
    if (WritePng(path, width_, height_, shot_, error)) rt::Log::Info("screenshot " + path);
    else rt::Log::Warn(error);
  }
  if (drawThisFrame_ && !shotFrame && !held_) window_.Swap();
  const auto t2 = Clock::now();
  sample_.present = Ms(t1, t2);
  // A level switched in at the end of this frame is made ready while its
  // loading screen, just shown, stays up; that is loading time, not this
  // frame's. Otherwise this is the frame's own look for new objects.
  if (!shotFrame && !Prepare()) sample_.logic += Ms(t2, Clock::now());
  if (drawThisFrame_ && !held_) {
    if (stats_.frames() == 0) {
      firstFrameMs_ = sample_.Total();
      first_ = sample_;
      startMs_ = Ms(runStart_, t2);
    }
    stats_.Add(sample_);
  }
  if (opt_.frameHook) opt_.frameHook(frameCount_++);
}

bool Client::Prepare() {
  if (!world_.Prepare(width_, height_)) return false;
  // The interface out of sight too: its texts laid out, its passes compiled.
  // Three times, because an unchanged interface is drawn into a picture on
  // its second frame and only the picture on its third: those passes (and
  // the picture's texture) are made now, not on the level's second frame.
  for (int i = 0; i < 3; ++i) ui_.Draw(width_, height_, static_cast<float>(clock_));
  gl::Finish();
  return true;
}

bool Client::StartRecording() {
  const sim::Options& so = opt_.sim;
  rt::SimAdSettings ads;
  if (rt::SimVideoAdNetwork* v = rt::Services::SimVideo()) ads = v->Settings();
  ads.reachable = !so.offline;
  std::string error;
  if (!recording_.Start(profile_->File("replays"), {"savanna", so.seed, ads, so.offline, [this] { return clock_; }},
                        error)) {
    std::fprintf(stderr, "savanna: %s\n", error.c_str());
    return false;
  }
  // The result panels' button keeps the level's replay.
  rt::Hooks::RegisterAction("keep-replay", [this](int) {
    std::string message;
    const bool kept = recording_.Keep(message);
    rt::Log::Info(message);
    return kept;
  });
  return true;
}

void Client::KeepReplay() {
  std::string message;
  recording_.Keep(message);
  rt::Log::Info(message);
  std::fprintf(stderr, "savanna: %s\n", message.c_str());
}

void Client::WatchFrame(float realDt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (viewer_->Handle(e)) continue;
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
  }
  if (viewer_->quit()) quit_ = true;
  viewer_->Fly(realDt);
  world_.SetViewOverride(viewer_->View());
  // A screenshot waits for the replay's own time, not the window's.
  const int steps = screenshotMode_ ? (viewer_->ended() ? 0 : 1) : viewer_->StepsThisFrame();
  const bool draw = drawThisFrame_;
  for (int i = 0; i < steps; ++i) {
    drawThisFrame_ = draw && i == steps - 1;  // the engine draws through its render hook
    const float dt = viewer_->Step();
    clock_ += dt;
    rt::Engine::Get().Tick(dt);
    rt::Services::Update(dt);
    rt::Audio::Backend().Update(dt);
  }
  drawThisFrame_ = draw;
  if (steps == 0) {
    if (screenshotMode_) clock_ += realDt;  // an ended replay still reaches the shot
    Render();
  }
  static std::string title;
  const std::string now = viewer_->Title(clock_);
  if (now != title) {
    title = now;
    SDL_SetWindowTitle(window_.handle(), title.c_str());
  }
  const bool shotFrame = screenshotMode_ && clock_ >= opt_.after - 1e-6;
  if (drawThisFrame_ && !shotFrame) window_.Swap();
}

void Client::Render() {
  if (!drawThisFrame_) return;
  // The window keeps showing what it showed (the loading screen) until the
  // level's camera is on the lion; a screenshot's own frame is always drawn.
  if (!viewer_ && !world_.ViewReady() && !(screenshotMode_ && clock_ >= opt_.after - 1e-6)) {
    held_ = true;
    // Out of sight, so the level's interface is laid out before it is shown.
    ui_.SetPointer(pointerPos_, mouseDown_);
    ui_.Draw(width_, height_, static_cast<float>(clock_));
    return;
  }
  // Measuring splits every other frame: waiting for the GPU between the
  // world and the interface gives each its time; the frames between are
  // drawn as in play and give the whole-frame figures.
  const bool measure = !opt_.frameStats.empty() || screenshotMode_ || benchMode_;
  // The first frame is always split: what it spends where is what a level start costs.
  const bool split = measure && (stats_.frames() % 2 == 1 || stats_.frames() == 0 || screenshotMode_);
  float time = static_cast<float>(clock_);
  // What the interface reads is looked at first (it is the interface's time):
  // whether the world will show at all.
  const auto p0 = Clock::now();
  ui_.SetPointer(pointerPos_, mouseDown_);
  ui_.Prepare(width_, height_, time);
  auto t0 = Clock::now();
  // A still menu opaque to every edge hides the world: it is not drawn, and
  // it picks up again from this frame (no catch-up of particles or gaits).
  if (ui_.HidesWorld())
    ++worldHidden_;
  else
    world_.Draw(width_, height_, time, time - lastDraw_);
  lastDraw_ = time;
  if (split) gl::Finish();
  auto t1 = Clock::now();
  ui_.Draw(width_, height_, time);
  if (measure) gl::Finish();
  auto t2 = Clock::now();
  sample_.world = Ms(t0, t1);
  sample_.ui = Ms(t1, t2) + Ms(p0, t0);
  sample_.split = split;
}

bool Client::Click(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (rt::Button* b = rt::ui::FindButton(n)) {
      b->Click();
      return true;
    }
  return false;
}

void Client::PressAction(Action a) {
  if (a == Action::Fullscreen) {
    window_.ToggleFullscreen();
    return;
  }
  if (a == Action::Eat) {
    // E eats or drinks when it can; otherwise it turns the view like Q's mirror.
    if (Click(ButtonsFor(a))) return;
    controls_.Press(Action::LookRight);
    eLooks_ = true;
    return;
  }
  const auto& names = ButtonsFor(a);
  if (!names.empty()) {
    Click(names);
    return;
  }
  controls_.Press(a);
}

void Client::Type(const SDL_Event& e) {
  rt::InputField* f = ui_.focus();
  if (!f || !f->IsInteractable()) {
    ui_.SetFocus(nullptr);
    SDL_StopTextInput();
    return;
  }
  if (e.type == SDL_TEXTINPUT) {
    f->SetText(f->text() + e.text.text);
    return;
  }
  SDL_Keycode k = e.key.keysym.sym;
  if (k == SDLK_BACKSPACE) {
    std::string t = f->text();
    while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    if (!t.empty()) t.pop_back();
    f->SetText(t);
  } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_TAB) {
    f->EndEdit();
    ui_.SetFocus(nullptr);
    SDL_StopTextInput();
  }
}

void Client::HandleEvent(const SDL_Event& e) {
  const rt::Vec2 screen{static_cast<float>(width_), static_cast<float>(height_)};
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        controls_.ReleaseAll();
        navRepeat_.ReleaseAll();
        pointers_.CancelAll();
      }
      // The game hears the application leave and come back (it pauses, and
      // greets the player with the app-open ad). A screenshot or a benchmark
      // keeps to its script, whatever the desktop does (another window may
      // take the focus).
      if (!fixedStep_ && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                               e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        rt::Hooks::RunAction("focus", e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0);
      break;
    case SDL_TEXTINPUT:
      if (ui_.focus()) Type(e);
      break;
    case SDL_KEYDOWN: {
      if (ui_.focus()) {
        Type(e);
        break;
      }
      if (auto nav = MenuKey(e.key.keysym.sym, e.key.keysym.mod); nav && rt::ui::MenuNavigationActive(screen)) {
        // Held arrows and Tab repeat on the menus' own clock, not the
        // desktop's key repeat; presses and back do not repeat.
        if (e.key.repeat) break;
        if (MenuHold(rt::ui::NavRepeat::Source::Keys, *nav)) break;
        // Esc with no back button on screen keeps its play binding (pause).
      }
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F9) {
        KeepReplay();
        break;
      }
      if (e.key.keysym.sym == SDLK_F12) {
        snapshotRequested_ = true;  // taken after the next frame is drawn
        break;
      }
      if (auto a = KeyAction(e.key.keysym.sym)) {
        if (*a == Action::LookLeft || (*a >= Action::MoveUp && *a <= Action::MoveRight)) controls_.Press(*a);
        else PressAction(*a);
      }
      break;
    }
    case SDL_KEYUP:
      if (auto nav = MenuKey(e.key.keysym.sym, e.key.keysym.mod)) {
        using Key = rt::ui::NavKey;
        // Shift may have been let go first: Tab ends either way.
        if (*nav == Key::Next || *nav == Key::Previous) {
          navRepeat_.Release(rt::ui::NavRepeat::Source::Keys, Key::Next);
          navRepeat_.Release(rt::ui::NavRepeat::Source::Keys, Key::Previous);
        } else {
          navRepeat_.Release(rt::ui::NavRepeat::Source::Keys, *nav);
        }
      }
      if (auto a = KeyAction(e.key.keysym.sym)) {
        controls_.Release(*a);
        if (*a == Action::Eat && eLooks_) {
          controls_.Release(Action::LookRight);
          eLooks_ = false;
        }
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      ui_.ShowFocusRing(false);
      mouseDown_ = true;
      pointerPos_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      pointers_.Down(-1, pointerPos_, screen);
      break;
    case SDL_MOUSEWHEEL: {
      // Lists scroll under the pointer, a wheel notch a row's worth.
      const float notches = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      rt::ui::ScrollAt(pointerPos_, -notches * 0.12f * static_cast<float>(height_), screen);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointerPos_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      pointers_.Move(-1, pointerPos_, screen);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      pointerPos_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      pointers_.Up(-1, pointerPos_, screen);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      rt::Vec2 p{e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_)};
      int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN) {
        ui_.ShowFocusRing(false);  // a finger took over, as the mouse does
        pointers_.Down(id, p, screen);
      }
      else if (e.type == SDL_FINGERMOTION) pointers_.Move(id, p, screen);
      else pointers_.Up(id, p, screen);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_IsGameController(e.cdevice.which))
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
      if (!pad) break;
      rt::Vec2 move{PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                    -PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))};
      controls_.SetPadMove(move);
      // In menus the stick steps the focus, repeating while it is held over.
      if (rt::ui::MenuNavigationActive(screen)) {
        if (navRepeat_.Stick(move, screen)) ui_.ShowFocusRing(true);
      } else {
        navRepeat_.Release(rt::ui::NavRepeat::Source::Stick);
      }
      controls_.SetPadLook(PadAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX)));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      // In menus: D-pad moves (repeating), A presses, B goes back, the
      // shoulders turn tabs and pages; Start keeps its pause binding (it
      // resumes from the pause panel and closes an ad).
      if (auto nav = MenuPadButton(e.cbutton.button); nav && rt::ui::MenuNavigationActive(screen)) {
        if (MenuHold(rt::ui::NavRepeat::Source::PadButtons, *nav)) break;
      }
      if (auto a = PadAction(e.cbutton.button)) {
        if (*a >= Action::MoveUp && *a <= Action::MoveRight) controls_.Press(*a);
        else PressAction(*a);
      }
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (auto nav = MenuPadButton(e.cbutton.button)) navRepeat_.Release(rt::ui::NavRepeat::Source::PadButtons, *nav);
      if (auto a = PadAction(e.cbutton.button)) {
        controls_.Release(*a);
        if (*a == Action::Eat && eLooks_) {
          controls_.Release(Action::LookRight);
          eLooks_ = false;
        }
      }
      break;
    default:
      break;
  }
}

bool Client::MenuHold(rt::ui::NavRepeat::Source source, rt::ui::NavKey key) {
  const rt::Vec2 screen{static_cast<float>(width_), static_cast<float>(height_)};
  if (!navRepeat_.Hold(source, key, screen)) return false;
  ui_.ShowFocusRing(true);
  return true;
}

void Client::ApplyInput(float dt) {
  const rt::Vec2 screen{static_cast<float>(width_), static_cast<float>(height_)};
  pointers_.Update(dt, screen);
  if (navRepeat_.Update(dt, screen) > 0) ui_.ShowFocusRing(true);
  if (rt::InputField* f = pointers_.TakeFocusRequest()) {
    ui_.SetFocus(f);
    SDL_StartTextInput();
  } else if (pointers_.TakeBlur() && ui_.focus()) {
    ui_.focus()->EndEdit();
    ui_.SetFocus(nullptr);
    SDL_StopTextInput();
  }
  // The thumb on the joystick: keys and pad, unless a finger holds it.
  bool keysActive = false;
  rt::Vec2 stick = controls_.Stick(keysActive);
  if (!pointers_.HoldsJoystick()) {
    if (rt::Joystick* j = rt::ui::FindJoystick()) {
      if (keysActive || stickHeld_) j->SetInput(stick);
    }
    stickHeld_ = keysActive;
  }
  // The look drag: pointer drags plus keys and pad.
  float look = DragToLook(pointers_.TakeLookPixels(), static_cast<float>(width_)) + controls_.Look(dt);
  if (rt::TouchField* t = rt::ui::FindTouchField()) {
    if (t->drag() != look) t->SetDrag(look);
  }
}

}  // namespace app
