#include "ads/AppState.h"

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
  S().changed.Raise(next);
}

void ResetAppState() {
  S().changed.Clear();
  S().current = AppState::Foreground;
}

}  // namespace game::ads
