#pragma once
// The desktop game: window, the frame loop in real time with the runtime's
// fixed physics step, drawing, input, sound, and the screenshot mode.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptPlayer.h"
#include "autoplay/AutoPlayer.h"
#include "client/ClientOptions.h"
#include "client/FrameStats.h"
#include "input/Controls.h"
#include "ui/NavRepeat.h"
#include "ui/PointerRouter.h"
#include "platform/Window.h"
#include "prefs/PrefStore.h"
#include "render/WorldView.h"
#include "replay/LevelRecording.h"
#include "replay/ReplayViewer.h"
#include "ui/Focus.h"
#include "ui/UiView.h"

union SDL_Event;
struct _SDL_GameController;

namespace sim {
class Profile;
}

namespace app {

class SdlAudioBackend;

class Client {
 public:
  Client();
  ~Client();
  // The whole run; returns the process exit status.
  int Run(const ClientOptions& options);
  // The frames drawn (after Run: the whole run's).
  const FrameStats& frameStats() const { return stats_; }

 private:
  int StartGame();
  void Loop();
  void Frame(float dt);
  void WatchFrame(float realDt);
  bool StartRecording();
  void KeepReplay();
  void HandleEvent(const SDL_Event& e);
  void ApplyInput(float dt);
  void Render();
  bool Click(const std::vector<std::string>& names);
  void PressAction(Action a);
  // A menu key through the focus navigation; false when it had nothing to do.
  // A menu key, pad button or stick direction going down: one focus step
  // now, repeats while held. False when the menus had nothing to act on.
  bool MenuHold(rt::ui::NavRepeat::Source source, rt::ui::NavKey key);
  void Type(const SDL_Event& e);
  rt::Vec2 ToScreen(float windowX, float windowY) const;
  void UpdateScreenSize();
  bool TakeShot();
  // A scene just switched in is made ready out of sight (WorldView::Prepare);
  // true when there was such work.
  bool Prepare();
  void PrintBenchLine() const;

  struct SdlSession {
    ~SdlSession();
  };
  SdlSession sdl_;  // first: destroyed last
  ClientOptions opt_;
  Window window_;
  WorldView world_;
  UiView ui_;
  Controls controls_;
  rt::ui::PointerRouter pointers_;
  std::unique_ptr<sim::Profile> profile_;
  rt::PrefStore store_;
  SdlAudioBackend* audio_ = nullptr;  // owned by the runtime once installed
  std::optional<sim::ScriptPlayer> script_;
  std::optional<sim::AutoPlayer> bot_;  // --autoplay: the runner's bot plays the career level
  LevelRecording recording_;
  std::optional<ReplayViewer> viewer_;  // --replay: watching, not playing
  std::vector<_SDL_GameController*> pads_;
  FrameStats stats_;
  FrameSample sample_;
  int width_ = 1, height_ = 1;
  int windowW_ = 1, windowH_ = 1;
  double clock_ = 0;       // unscaled seconds since start (simulated in screenshot mode)
  float lastDraw_ = 0;
  size_t worldHidden_ = 0;  // frames a still, opaque menu hid the world
  bool drawThisFrame_ = true;
  bool held_ = false;  // a level's opening frame not shown (its camera is not on the lion yet)
  bool quit_ = false;
  bool eLooks_ = false;
  bool screenshotMode_ = false;
  bool shotReady_ = false;  // --when-ready: the script is done, the next frame is the shot
  bool benchMode_ = false;
  bool fixedStep_ = false;  // every frame the same game time (screenshots, benchmarks)
  std::chrono::steady_clock::time_point runStart_;
  double firstFrameMs_ = 0, startMs_ = 0;
  FrameSample first_;
  rt::ui::NavRepeat navRepeat_;
  size_t frameCount_ = 0;
  bool mouseDown_ = false;
  bool stickHeld_ = false;
  bool snapshotRequested_ = false;
  rt::Vec2 pointerPos_{-1, -1};
  std::vector<uint8_t> shot_;
  int exitStatus_ = 0;
};

}  // namespace app
