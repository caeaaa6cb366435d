/*
 * Turns a time-ordered command list into presses, pointer moves and held controls on the game, one
 * Run at a time. Run first advances what earlier commands left going (fingers, a held menu key,
 * repeats), then settles a pending wait, then executes the commands that have come due. Execute
 * either acts at once or leaves state behind for later Run calls to work off. A wait blocks
 * further commands and pushes their times back through offset_, but not the things already in
 * motion. ApplyInputs is separate and sends the current stick and look values. Times passed in are
 * expected to rise from call to call.
 */
#include "ScriptPlayer.h"

#include <cstdio>

#include "Bridge.h"
#include "Dump.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "ui/Canvas.h"
#include "ui/Focus.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"

namespace sim {
namespace {

// Slack for comparing times built by repeated addition: 0.1 added three times gives slightly more
// than 0.3, and without it an action due at 0.3 would slip to the next frame.
constexpr double kEps = 1e-9;

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", s);
  return buf;
}

// Only what a player could see: objects active in the hierarchy.
rt::SceneObject* FindObject(const std::string& name) { return rt::FindByName(name); }

}  // namespace

bool ScriptPlayer::CheckHooks(std::string& error) const {
  for (const Command& c : script_.commands) {
    std::string missing;
    // Off and Point need nothing from the game; the other kinds must be offered as a target under
    // the name SteerKindName gives.
    if (c.kind == CommandKind::Steer && c.steer != SteerKind::Off && c.steer != SteerKind::Point &&
        !rt::Hooks::HasTarget(SteerKindName(c.steer)))
      missing = std::string("the game offers no \"") + SteerKindName(c.steer) + "\" target to steer toward";
    else if (c.kind == CommandKind::TapMark && !rt::Hooks::HasAction("tap-mark"))
      missing = "the game offers no target markers to tap";
    else if (c.kind == CommandKind::Focus && !rt::Hooks::HasAction("focus"))
      missing = "the game does not follow the application's focus";
    if (!missing.empty()) {
      error = "script line " + std::to_string(c.line) + ": " + missing + ": " + c.source;
      return false;
    }
  }
  return true;
}

// The only place that sets failed_, and nothing clears it, so one failed check marks the run while
// later commands still play. Warnings from other commands do not come through here.
void ScriptPlayer::Fail(const Command& c, const std::string& actual, const std::string& suffix) {
  failed_ = true;
  rt::Log::Error("EXPECT FAIL " + c.condition.Text() + " (got " + actual + ")" + suffix);
}

bool ScriptPlayer::Check(const Command& c, double now, const char* suffix, bool report) {
  // The dump is narrowed to the section the condition asks about, since a waiting `until` repeats
  // this on each Run.
  const rt::Json dump = BuildDump(now, c.condition.Section(), c.condition.SectionKey(), c.condition.SectionIndex());
  const CheckResult r = Evaluate(c.condition, dump);
  // With report false a miss leaves no trace, which lets a wait poll without logging or failing
  // the run on each frame.
  if (!r.ok && report) Fail(c, r.actual, suffix);
  return r.ok;
}

void ScriptPlayer::Execute(const Command& c, double now) {
  switch (c.kind) {
    case CommandKind::Axis:
      if (c.name == "Mouse X") {
        look_ = static_cast<float>(c.value);
        // Sticky: once set, ApplyInputs keeps sending the value, zero included, so an axis stays
        // put until a later command changes it.
        usesLook_ = true;
      } else {
        (c.name == "Horizontal" ? stick_.x : stick_.y) = static_cast<float>(c.value);
        usesStick_ = true;
      }
      break;
    case CommandKind::Steer:
      autopilot_.Steer(c.steer, c.index, c.x, c.z);
      usesStick_ = true;
      break;
    case CommandKind::Press:
      if (!bridge::Press(c.name)) rt::Log::Warn("press " + c.name + ": not clickable");
      break;
    case CommandKind::Every:
      if (!bridge::Press(c.name)) rt::Log::Warn("press " + c.name + ": not clickable");
      // The first press has just happened, so the next is one interval away, and the end is
      // exclusive: an interval of 0.5 over 2 s presses at 0, 0.5, 1.0 and 1.5, not at 2.0.
      if (c.interval < c.duration - kEps) repeats_.push_back({c.name, now + c.interval, now + c.duration, c.interval});
      break;
    case CommandKind::Slider:
      switch (bridge::Slide(c.name, static_cast<float>(c.value))) {
        case bridge::Outcome::Done: break;
        case bridge::Outcome::NotFound: rt::Log::Warn("slider " + c.name + ": no slider to move"); break;
        case bridge::Outcome::Locked: rt::Log::Warn("slider " + c.name + ": not operable"); break;
      }
      break;
    case CommandKind::Type:
      switch (bridge::Type(c.name, c.text)) {
        case bridge::Outcome::Done: break;
        case bridge::Outcome::NotFound: rt::Log::Warn("type " + c.name + ": no field to type into"); break;
        case bridge::Outcome::Locked: rt::Log::Warn("type " + c.name + ": not operable"); break;
      }
      break;
    case CommandKind::TapMark:
      if (!rt::Hooks::RunAction("tap-mark", c.index))
        rt::Log::Warn("tap-mark " + std::to_string(c.index) + ": no marker to tap");
      break;
    case CommandKind::Nav: {
      using rt::ui::NavKey;
      static const std::pair<const char*, NavKey> kKeys[] = {
          {"up", NavKey::Up},           {"down", NavKey::Down},         {"left", NavKey::Left},
          {"right", NavKey::Right},     {"next", NavKey::Next},         {"previous", NavKey::Previous},
          {"press", NavKey::Submit},    {"back", NavKey::Cancel},       {"next-tab", NavKey::NextTab},
          {"previous-tab", NavKey::PreviousTab}};
      for (const auto& [name, key] : kKeys) {
        if (c.text != name) continue;
        const rt::Vec2 screen = rt::Screen::Size();
        // At most one key is held, so any new `nav` first lets go of the old one, even when the
        // new one is a single step.
        if (navHeld_) navRepeat_.Release(rt::ui::NavRepeat::Source::Keys, *navHeld_);
        navHeld_.reset();
        if (c.duration <= 0) {
          if (!rt::ui::Navigate(key, screen)) rt::Log::Warn("nav " + c.text + ": nothing to act on");
        } else if (!navRepeat_.Hold(rt::ui::NavRepeat::Source::Keys, key, screen)) {
          rt::Log::Warn("nav " + c.text + ": nothing to act on");
        } else {
          // Recorded only once the hold was accepted; a refused key leaves nothing to release
          // later.
          navHeld_ = key;
          navHeldUntil_ = now + c.duration;
        }
      }
      break;
    }
    case CommandKind::Drag:
      StartFinger(c, now);
      break;
    case CommandKind::Focus:
      rt::Hooks::RunAction("focus", c.index);
      break;
    case CommandKind::Event: {
      rt::SceneObject* o = FindObject(c.name);
      if (!o) rt::Log::Warn("event " + c.name + "." + c.text + ": no active object named \"" + c.name + "\"");
      else if (!o->SendMessage(c.text))
        rt::Log::Warn("event " + c.name + "." + c.text + ": nothing on \"" + c.name + "\" handles \"" + c.text + "\"");
      break;
    }
    case CommandKind::Dump: {
      std::string error;
      if (!WriteDumpFile(c.name, BuildDump(now), error)) rt::Log::Error("dump: " + error);
      break;
    }
    case CommandKind::Expect:
      Check(c, now, "", true);
      break;
    case CommandKind::Until:
      break;  // handled by Run
  }
}

void ScriptPlayer::StartFinger(const Command& c, double now) {
  const char* what = c.duration > 0 || c.x != 0 || c.z != 0 ? "drag " : "tap ";
  rt::SceneObject* o = FindObject(c.name);
  auto* r = o ? o->GetComponent<rt::RectTransform>() : nullptr;
  auto* canvas = o ? o->GetComponentInParent<rt::Canvas>() : nullptr;
  if (!r || !canvas) {
    rt::Log::Warn(what + c.name + ": no widget named \"" + c.name + "\" on screen");
    return;
  }
  const rt::Vec2 screen = rt::Screen::Size();
  Finger f;
  f.id = 1000 + nextFinger_++;  // clear of the client's mouse and fingers
  f.from = r->ScreenRect(screen).center();
  // The move is given in canvas units while the pointers work in pixels: 100 units at a scale
  // factor of 1.5 become 150 pixels.
  f.by = rt::Vec2{static_cast<float>(c.x), static_cast<float>(c.z)} * canvas->ScaleFactor(screen);
  f.start = now;
  f.end = now + c.duration;
  pointers_.Down(f.id, f.from, screen);
  fingers_.push_back(f);
  if (c.duration <= 0) {
    // One of no length moves and lifts at once.
    MoveFingers(now);
    // Run has already done its lifting for this frame, so without this a tap would stay down until
    // the next one.
    LiftFingers(now);
  }
}

void ScriptPlayer::MoveFingers(double now) {
  const rt::Vec2 screen = rt::Screen::Size();
  for (const Finger& f : fingers_) {
    const double span = f.end - f.start;
    // Share of the path covered, capped at 1 when a frame lands past the end: 0.5 s into a 2 s
    // drag gives 0.25. A span of zero counts as complete, which also avoids dividing by it.
    const float t = span > kEps ? static_cast<float>(std::min(1.0, (now - f.start) / span)) : 1.0f;
    if (t > 0) pointers_.Move(f.id, f.from + f.by * t, screen);
  }
}

void ScriptPlayer::LiftFingers(double now) {
  const rt::Vec2 screen = rt::Screen::Size();
  std::erase_if(fingers_, [&](const Finger& f) {
    if (now < f.end - kEps) return false;
    pointers_.Up(f.id, f.from + f.by, screen);
    return true;
  });
}

void ScriptPlayer::Run(double now) {
  // Fingers move and lists glide every frame, whatever the script waits
  // for; a finger lifts after its last move is measured.
  MoveFingers(now);
  const float dt = static_cast<float>(now - lastRun_);
  pointers_.Update(dt, rt::Screen::Size());
  LiftFingers(now);
  if (navHeld_) {
    navRepeat_.Update(dt, rt::Screen::Size());
    // Tested after the update, so the key gets its last frame of repeating; it is also dropped if
    // the repeater no longer holds it.
    if (now >= navHeldUntil_ - kEps || !navRepeat_.held()) {
      navRepeat_.Release(rt::ui::NavRepeat::Source::Keys, *navHeld_);
      navHeld_.reset();
    }
  }
  lastRun_ = now;
  for (Repeat& r : repeats_) {
    // Catches up after a long frame: with next at 1.5, an interval of 0.5 and now at 2.1, it
    // presses for 1.5 and 2.0. Stepping from the scheduled time rather than from now keeps the
    // rhythm from drifting.
    while (r.next <= now + kEps && r.next < r.end - kEps) {
      if (!bridge::Press(r.name)) rt::Log::Warn("press " + r.name + ": not clickable");
      const double next = r.next + r.interval;
      if (!(next > r.next)) {  // an interval lost in the clock's rounding would never advance
        r.next = r.end;
        break;
      }
      r.next = next;
    }
  }
  std::erase_if(repeats_, [](const Repeat& r) { return r.next >= r.end - kEps; });

  if (waiting_) {
    const Command& c = script_.commands[waiting_->command];
    const double waited = now - waiting_->since;
    // Tested before the time limit, so a condition that comes true on the very last frame still
    // counts as held.
    if (Check(c, now, "", false)) {
      rt::Log::Info("until " + c.condition.Text() + ": held after " + Seconds(waited) + " s");
    } else if (waited >= c.within - kEps) {
      Check(c, now, (" after waiting " + Seconds(waited) + " s").c_str(), true);
    } else {
      return;
    }
    // Added after a timeout too. If an `until` at script time 5 took 2 s, a command written for 7
    // runs at 9, keeping its distance from the wait.
    offset_ += waited;
    waiting_.reset();
  }

  while (next_ < script_.commands.size() && script_.commands[next_].time + offset_ <= now + kEps) {
    const Command& c = script_.commands[next_++];
    if (c.kind != CommandKind::Until) {
      Execute(c, now);
      continue;
    }
    if (Check(c, now, "", false)) {
      rt::Log::Info("until " + c.condition.Text() + ": held after 0.000 s");
    } else if (c.within <= kEps) {
      Check(c, now, " after waiting 0.000 s", true);
    } else {
      // next_ has already moved past the `until`, hence the minus one. Returning here holds back
      // later commands, even those with the same script time.
      waiting_ = Waiting{next_ - 1, now};
      return;
    }
  }
}

void ScriptPlayer::ApplyInputs() {
  // An active autopilot overrides the script's own stick value. Controls that no command has used
  // yet are left alone.
  if (usesStick_) bridge::HoldJoystick(autopilot_.active() ? autopilot_.Thumb() : stick_);
  if (usesLook_) bridge::HoldLook(look_);
}

void ScriptPlayer::Finish(double now) {
  if (waiting_) {
    const Command& c = script_.commands[waiting_->command];
    // Evaluated one last time, so the wait fails only if its condition still does not hold now.
    Check(c, now, (" after waiting " + Seconds(now - waiting_->since) + " s (the run ended)").c_str(), true);
    waiting_.reset();
  }
  if (next_ < script_.commands.size()) {
    // A pending `until` is not counted, as next_ is already beyond it. With three left the message
    // names the first one's line "and 2 more".
    const size_t left = script_.commands.size() - next_;
    rt::Log::Warn("script line " + std::to_string(script_.commands[next_].line) +
                  (left > 1 ? " and " + std::to_string(left - 1) + " more" : std::string()) +
                  " did not run: the run ended at " + Seconds(now) + " s");
  }
}

bool ScriptPlayer::Done() const {
  return next_ >= script_.commands.size() && !waiting_ && repeats_.empty() && fingers_.empty() &&
         !pointers_.Scrolling() && !navHeld_;
}

}  // namespace sim
