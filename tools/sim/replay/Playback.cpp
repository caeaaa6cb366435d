/*
 * Rebuilds the state a level was recorded from, then feeds back its input frame by frame. Matches
 * comes first, then one Start, then Step before each engine tick until Done. Start works in a
 * strict order, since the menu warm-up changes the profile, the clock and the random stream, which
 * are then put back from the header. Step only counts input that no longer fits, so a playback
 * that has drifted still runs to its end.
 */
#include "replay/Playback.h"

#include <cstdio>

#include "core/SceneObject.h"
#include "device/Clock.h"
#include "device/Device.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "prefs/Prefs.h"
#include "random/Random.h"
#include "replay/Carried.h"
#include "replay/Identity.h"
#include "replay/Widgets.h"
#include "scene/SceneManager.h"
#include "services/Services.h"
#include "ui/Screen.h"

namespace sim::replay {

bool Playback::Matches(std::string& error) const {
  const Header& h = replay_.header;
  // The version is compared first, so a replay from another version is refused without hashing the
  // content folder.
  if (h.version != GameVersion()) {
    error = "this replay was recorded by game version " + h.version + "; this is version " + GameVersion() +
            ", which would play a different game";
    return false;
  }
  if (h.contentHash != ContentHash()) {
    error = "this replay was recorded with other game content (content " + h.contentHash + ", this game has " +
            ContentHash() + "); it would play a different game";
    return false;
  }
  return true;
}

namespace {

constexpr int kMenuScene = 1;
constexpr int kWarmUpFrames = 120;

// The menu for two seconds, unseen: the kept-alive managers start and the ad
// networks load, as they had before the player chose the level.
void WarmUp(const Header& h) {
  rt::Log::SetSilent(true);
  if (rt::Engine::Get().scenes().LoadImmediate(kMenuScene)) {
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < kWarmUpFrames; ++i) {
      rt::Engine::Get().Tick(dt);
      rt::Services::Update(h.servicesStep > 0 ? h.servicesStep : dt);
    }
  }
  rt::Log::SetSilent(false);
}

}  // namespace

bool Playback::Start(std::function<double()> elapsed, std::string& error) {
  const Header& h = replay_.header;
  rt::Clock::SetFixed(h.date);
  rt::Device::SetReachable(!h.offline);
  rt::Services::UseSimulated(h.ads);
  rt::Screen::SetSize(h.screen);
  if (h.throughMenu) WarmUp(h);
  // The profile as the level found it, whatever the warm-up wrote.
  rt::Prefs::DeleteAll();
  // Each entry goes back through the setter of its recorded type, into a profile just emptied, so
  // no key from the warm-up is left over.
  for (const rt::PrefEntry& e : h.prefs) {
    switch (e.type) {
      case rt::PrefEntry::Int: rt::Prefs::SetInt(e.key, e.i); break;
      case rt::PrefEntry::Float: rt::Prefs::SetFloat(e.key, e.f); break;
      case rt::PrefEntry::String: rt::Prefs::SetString(e.key, e.s); break;
    }
  }
  rt::Clock::SetElapsedSource(std::move(elapsed));
  RestoreCarried(h);
  // The level's objects come to life with the clock, random stream and axes
  // the recording started from (whatever building the scene drew).
  restored_ = false;
  rt::SceneManager& scenes = rt::Engine::Get().scenes();
  // The restore has to happen inside the switch, since after LoadImmediate returns the level's
  // objects would already have used the wrong clock and random numbers. `restored_` limits it to
  // the first switch to the recorded scene.
  scenes.SetSwitchObserver([this](int index) {
    if (restored_ || index != replay_.header.scene) return;
    restored_ = true;
    const Header& hh = replay_.header;
    rt::Engine::Get().RestoreClock(hh.clock);
    rt::Random::Global().Restore(hh.random);
    rt::Input::SetAxis("Horizontal", hh.axes[0]);
    rt::Input::SetAxis("Vertical", hh.axes[1]);
    rt::Input::SetAxis("Mouse X", hh.axes[2]);
  });
  const bool loaded = scenes.LoadImmediate(h.scene);
  // The observer captures `this`, so it is removed before Start returns on either path.
  scenes.SetSwitchObserver(nullptr);
  if (!loaded || !restored_) {
    error = "the replay's scene " + std::to_string(h.scene) + " could not be loaded";
    return false;
  }
  // The recorded level came in during a frame whose service update was still to follow; that
  // update is made up for here. Zero means the switch happened outside a frame.
  if (h.servicesDt > 0) rt::Services::Update(h.servicesDt);
  return true;
}

float Playback::Step() {
  if (Done()) return 0.0f;
  const Frame& f = replay_.frames[next_];
  if (f.hasScreen) rt::Screen::SetSize(f.screen);
  // A frame's inputs are one run in the shared list: firstInput 7 and inputCount 2 apply inputs 7
  // and 8, in recorded order.
  for (std::uint32_t i = 0; i < f.inputCount; ++i) {
    const Input& in = replay_.inputs[f.firstInput + i];
    const std::string& name = replay_.names[in.widget.name];
    rt::Component* w = FindWidget(in.action, name, {in.widget.ordinal, in.widget.shown});
    if (!w || !Apply(in.action, *w, in.value, in.text)) {
      // Every miss is counted but only the first five are logged, as one wrong turn can make all
      // later input miss.
      if (++misses_ <= 5)
        rt::Log::Warn("replay frame " + std::to_string(next_) + ": \"" + name + "\" " +
                      (w ? "did not take the input" : "is not there") + ": the game has gone another way");
    }
  }
  ++next_;
  return f.dt;
}

std::string Playback::Summary() const {
  const Header& h = replay_.header;
  char buf[256];
  // A line longer than the buffer is cut at 255 characters.
  std::snprintf(buf, sizeof buf, "replay: %s, %s, %.1f s, %zu frames, recorded by %s (%s)", LevelLabel(h).c_str(),
                replay_.outcome.c_str(), replay_.Seconds(), replay_.frames.size(), h.program.c_str(), EndName(replay_.end));
  return buf;
}

}  // namespace sim::replay
