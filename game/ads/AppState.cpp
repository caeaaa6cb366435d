/*
 * Turns focus reports into one stored foreground or background state and announces its changes. A
 * real change is stored first, then scaled time and sound are held or released, and listeners run
 * last, so a listener that asks for the current state gets the new one.
 */
#include "ads/AppState.h"

#include "audio/AudioMixer.h"
#include "loop/Time.h"

namespace game::ads {
namespace {

struct State {
  Listeners<AppState> changed;
  AppState current = AppState::Foreground;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

Listeners<AppState>& AppStateChanged() { return S().changed; }
AppState CurrentAppState() { return S().current; }

void OnApplicationFocus(bool focused) {
  const AppState next = focused ? AppState::Foreground : AppState::Background;
  if (next == S().current) return;
  S().current = next;
  // Away from the player the game stands still and keeps quiet.
  rt::Time::SetHeld(rt::Time::Hold::Background, !focused);
  rt::AudioMixer::Main().SetMuted(rt::AudioMixer::Mute::Background, !focused);
  S().changed.Raise(next);
}

void ResetAppState() {
  S().changed.Clear();
  // OnApplicationFocus sets these holds on entering this state; in the foreground there is nothing
  // to release.
  if (S().current == AppState::Background) {
    rt::Time::SetHeld(rt::Time::Hold::Background, false);
    rt::AudioMixer::Main().SetMuted(rt::AudioMixer::Mute::Background, false);
  }
  S().current = AppState::Foreground;
}

}  // namespace game::ads
