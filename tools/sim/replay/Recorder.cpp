/*
 * Turns each stay in the gameplay scene into one recording. The scene observer starts and stops
 * it, and in between the order per frame is OnPlayerInput, BeforeFrame, engine tick, service
 * update, AfterFrame, so that input is stored ahead of the frame it belongs to. `current_` is set
 * only while a recording runs, and the input and frame methods add nothing without it. The sink
 * shares ownership of the recording and may hold it after the recorder lets go.
 */
#include "replay/Recorder.h"

#include "core/Component.h"
#include "core/SceneObject.h"
#include "device/Clock.h"
#include "hud/GameUIManager.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "prefs/Prefs.h"
#include "random/Random.h"
#include "replay/Carried.h"
#include "replay/Identity.h"
#include "replay/Widgets.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "session/GameManager.h"
#include "ui/Screen.h"

namespace sim::replay {

constexpr int kGameplayScene = 2;

Recorder::~Recorder() { Detach(); }

void Recorder::Attach(RecorderSetup setup, RecordingSink* sink) {
  setup_ = std::move(setup);
  sink_ = sink;
  attached_ = true;
  ContentHash();  // once, before any level starts
  rt::ui::SetPlayerInputListener(this);
  rt::Engine::Get().scenes().SetSwitchObserver([this](int index) { SceneSwitched(index); });
}

// A second call does nothing, so the destructor can follow an explicit Detach. The running
// recording is stopped first, so it still gets its end record and reaches the sink.
void Recorder::Detach() {
  if (!attached_) return;
  if (current_) Stop(replay::End::Quit);
  rt::ui::SetPlayerInputListener(nullptr);
  rt::Engine::Get().scenes().SetSwitchObserver(nullptr);
  attached_ = false;
}

void Recorder::SceneSwitched(int index) {
  // Reloading the gameplay scene from itself, as in a restart, closes the old recording here and
  // opens a new one below.
  if (current_) Stop(replay::End::LeftLevel);
  if (index == kGameplayScene) Begin();
}

void Recorder::Begin() {
  auto r = std::make_shared<Recording>();
  Header& h = r->header;
  h.version = GameVersion();
  h.contentHash = ContentHash();
  h.program = setup_.program;
  h.seed = setup_.seed;
  // Saved inside the scene switch, the same point at which Playback::Start restores it.
  h.random = rt::Random::Global().Save();
  h.date = rt::Clock::Now();
  h.startClock = setup_.clock ? setup_.clock() : 0.0;
  h.clock = rt::Engine::Get().SaveClock();
  // A switch inside a frame is followed by that frame's service update.
  h.servicesDt = inFrame_ ? frameDt_ : 0.0;
  h.servicesStep = setup_.servicesStep;
  h.axes[0] = rt::Input::GetAxis("Horizontal");
  h.axes[1] = rt::Input::GetAxis("Vertical");
  h.axes[2] = rt::Input::GetAxis("Mouse X");
  h.screen = rt::Screen::Size();
  h.ads = setup_.ads;
  h.offline = setup_.offline;
  h.scene = kGameplayScene;
  h.throughMenu = !rt::Engine::Get().scenes().persistent().objects().empty();
  SaveCarried(h);
  h.prefs = rt::Prefs::All();
  r->level = LevelLabel(h);
  r->outcome = "left";
  // The encoder takes the header here, so every header field must be filled in before this line.
  r->bytes.Begin(h, setup_.capacity);
  screen_ = h.screen;
  current_ = std::move(r);
  if (sink_) sink_->Started(current_);
}

void Recorder::Stop(replay::End why) {
  // Moving the recording out first means `recording()` is already false when the sink hears of the
  // end. Finish comes before Ended so that the size the sink reads includes the end record.
  std::shared_ptr<Recording> r = std::move(current_);
  current_.reset();
  r->end = why;
  r->bytes.Finish(why, r->outcome);
  if (sink_) sink_->Ended(r);
}

void Recorder::NoteOutcome() {
  // Read from the game's own end-of-level state, once the result is decided.
  Recording& r = *current_;
  // The outcome is settled once: after it has changed from "left", later frames cannot alter it.
  if (r.outcome != "left" || !game::GameManager::IsCompleted) return;
  const game::GameUIManager* ui = game::GameUIManager::Instance;
  if (!ui || !ui->isGameOver) return;
  // A win counts as "won" in free mode too; only a free game over without a win is "finished".
  if (ui->win) r.outcome = "won";
  else if (game::GameManager::IsFreeMode()) r.outcome = "finished";
  else r.outcome = "lost";
}

void Recorder::OnPlayerInput(const rt::ui::PlayerInput& in) {
  if (!current_ || !in.widget) return;
  const Place place = PlaceOf(*in.widget);
  current_->bytes.AddInput(in.action, in.widget->gameObject().name, place.ordinal, place.shown, in.value, in.text);
}

void Recorder::BeforeFrame(float dt, double servicesDt) {
  frameDt_ = servicesDt;
  inFrame_ = true;
  if (!current_) return;
  const rt::Vec2 screen = rt::Screen::Size();
  // The size is stored only when it changes, and ahead of the frame that first runs with it.
  if (screen != screen_) {
    current_->bytes.AddScreen(screen);
    screen_ = screen;
  }
  current_->bytes.AddFrame(dt);
  // After this stop the rest of the level goes unrecorded, until the next switch to the gameplay
  // scene.
  if (current_->bytes.full()) {
    Stop(replay::End::SizeLimit);
    return;
  }
  if (sink_) sink_->Grew(current_);
}

void Recorder::AfterFrame() {
  // Cleared even without a recording, so a switch between frames stores a servicesDt of 0.
  inFrame_ = false;
  if (current_) NoteOutcome();
}

}  // namespace sim::replay
