/*
 * Calls sim::RunMain inside the test process and returns its exit status and both output streams
 * as strings. Registration clears the shared counters, points the content root at a temporary
 * directory and offers three scenes built alike. While a run goes on, widget callbacks and the
 * ticker change the counters and write log lines, and tests read these back through the output,
 * the session section or a dump. The counters and the directory are function-local statics shared
 * by each run in the process, so only the reset at registration keeps one run's clicks out of the
 * next.
 */
#pragma once
// Runs savanna-sim in-process over a small scene of its own: a canvas with
// buttons, a slider, a field, a joystick and two panels, a lion that walks
// by the joystick's axes, and a ticker that rolls the random stream.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "content/Content.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "loop/Time.h"
#include "random/Random.h"
#include "runtime/LeafTempDir.h"
#include "scene/SceneManager.h"
#include "services/Services.h"
#include "services/SimDisplayAdNetwork.h"
#include "services/SimVideoAdNetwork.h"
#include "ui/Widgets.h"

namespace runner_test {

struct World {
  int clicks = 0;
  bool ready = false;
};

inline World& W() {
  static World w;
  return w;
}

// Walks 5 m/s along the joystick's axes.
class Walker : public rt::Behaviour {
 public:
  // Scaling by the frame's delta time keeps the speed independent of the frame rate: a full axis
  // covers 5 m in a second, half an axis 2.5 m.
  void OnFrame() override {
    const float dt = rt::Time::deltaTime();
    transform().Translate({rt::Input::GetAxis("Horizontal") * 5 * dt, 0, rt::Input::GetAxis("Vertical") * 5 * dt},
                          true);
  }
};

// Rolls the random stream four times a second, is ready after a second and
// answers "Ping".
class Ticker : public rt::Behaviour {
 public:
  void OnCreate() override {
    RegisterOperation("Ping", [] { rt::Log::Info("pong"); });
    RegisterOperation("HideStick", [] { Stick(false); });
    RegisterOperation("ShowStick", [] { Stick(true); });
  }
  void OnBegin() override { StartRoutine(Roll()); }
  rt::Routine Roll() {
    // The loop has no exit; the co_await below is what gives control back, and without it the
    // frame would never finish.
    for (;;) {
      co_await rt::Wait(0.25f);
      rt::Log::Info("roll " + std::to_string(rt::Random::Range(0, 1000)));
      // The time is looked at only after a roll, so readiness falls on a multiple of the wait. The
      // flag also keeps the label from being written again on later rolls.
      if (rt::Time::time() >= 1.0f && !W().ready) {
        W().ready = true;
        if (auto* s = rt::FindByName("Status")) s->GetComponent<rt::Text>()->text = "ready";
      }
    }
  }
  void Describe(rt::Json& out) const override { out["ready"] = W().ready; }

 private:
  static void Stick(bool shown) {
    // The walk has to reach inactive objects too, or ShowStick could not bring back what HideStick
    // switched off.
    rt::ForEachObject([&](rt::SceneObject& o) {
      if (o.name == "Stick") o.SetActive(shown);
    });
  }
};

// Scripts and tests address these objects by name, so a rename here breaks them. Locked, Hidden
// and ShopPanel start in their off states to give the refusal and visibility checks something to
// fail on.
inline void BuildTestScene() {
  using namespace rt::ui;
  rt::SceneObject* canvas = MakeCanvas("HUD");
  rt::Button* go = MakeButton("Go", canvas, Anchor::Center, {0, 0}, {200, 80}, "button", "Go");
  go->onClick.AddListener([] { rt::Log::Info("Go clicked " + std::to_string(++W().clicks)); });
  MakeButton("Locked", canvas, Anchor::Center, {0, 100}, {200, 80}, "button")->interactable = false;
  MakeButton("Hidden", canvas, Anchor::Center, {0, 200}, {200, 80}, "button")->gameObject().SetActive(false);
  MakeSlider("Volume", canvas, Anchor::Center, {0, -100}, {300, 40}, 0, 1, 0.5f)
      ->onValueChanged.AddListener([](float v) { rt::Log::Info("Volume " + std::to_string(v)); });
  MakeInputField("Name", canvas, Anchor::Center, {0, -200}, {300, 60})
      ->onEndEdit.AddListener([](const std::string& t) { rt::Log::Info("Name " + t); });
  MakeJoystick("Stick", canvas, Anchor::BottomLeft, {200, 200}, {300, 300});
  MakePanel("PausePanel", canvas);
  MakePanel("ShopPanel", canvas)->SetActive(false);
  MakeText("Status", canvas, Anchor::TopCenter, {0, -50}, {400, 60}, "waiting");

  rt::SceneObject* lion = rt::SceneObject::Create("Lion");
  lion->tag = "Player";
  lion->AddComponent<Walker>();
  rt::SceneObject::Create("Ticker")->AddComponent<Ticker>();
  rt::DontDestroyOnLoad(rt::SceneObject::Create("Keeper"));
}

// Content of its own, so the runner's tests do not hang on the game's files.
inline const LeafTempDir& TestContent() {
  static LeafTempDir dir;
  static bool written = [] {
    // The stream is a temporary, so the file is flushed and closed before the path is handed out.
    std::ofstream(dir.File("runner_test.json")) << "{\"speed\": 3}\n";
    return true;
  }();
  (void)written;
  return dir;
}

// Stands in for the game: every scene is the test scene, with the game's hooks.
inline void RegisterTestScene() {
  // Without this reset a second run would begin with old clicks and log its first one as "Go
  // clicked 2", say.
  W() = World{};
  rt::Content::SetRoot(TestContent().Path().string());
  for (int i = 0; i < 3; ++i)
    rt::Engine::Get().scenes().Register(i, "RunnerTest" + std::to_string(i), [](rt::Scene&) { BuildTestScene(); });
  rt::Hooks::RegisterSection("session", [](rt::Json& out) {
    out["ready"] = W().ready;
    out["clicks"] = W().clicks;
    out["clock"] = rt::FormatTimeStamp(rt::Clock::Now());
    out["reachable"] = rt::Device::IsReachable();
    out["adFill"] = rt::Services::SimDisplay()->Settings().fillRate;
    out["videoReachable"] = rt::Services::SimVideo()->Settings().reachable;
  });
  rt::Hooks::RegisterSection("lion", [](rt::Json& out) {
    // With no tagged object the section stays empty, and a check on its position finds no value.
    if (auto* lion = rt::FindWithTag("Player")) {
      const rt::Vec3 p = lion->transform().position();
      out["position"] = {p.x, p.y, p.z};
    }
  });
  rt::Hooks::RegisterTarget("destination", [](int, rt::Vec3& out) {
    out = {0, 0, 20};
    return true;
  });
  rt::Hooks::RegisterAction("tap-mark", [](int i) {
    // Only marker 0 exists; false makes the runner warn that there is no marker to tap.
    if (i != 0) return false;
    rt::Log::Info("tapped 0");
    return true;
  });
}

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs with `args`; a non-empty script goes in through `--script -`.
inline Result Sim(std::vector<std::string> args, const std::string& script = {}, bool testScene = true) {
  std::istringstream in(script);
  sim::RunSetup setup;
  // The setup keeps a pointer, so the stream must outlive the RunMain call.
  setup.input = &in;
  if (testScene) setup.registerGame = RegisterTestScene;
  if (!script.empty()) {
    args.push_back("--script");
    args.push_back("-");
  }
  std::ostringstream out, err;
  Result r;
  r.status = sim::RunMain(args, out, err, setup);
  r.out = out.str();
  r.err = err.str();
  return r;
}

inline std::string ReadFile(const std::string& path) {
  // Binary mode returns the bytes as written; a file that cannot be opened gives an empty string.
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline rt::Json ReadJson(const std::string& path) { return rt::Json::parse(ReadFile(path)); }

}  // namespace runner_test
