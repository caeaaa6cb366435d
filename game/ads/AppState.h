#pragma once
// The application going to the background and coming back. The desktop
// client (or a test) reports focus changes here; the app-open ad listens.
#include "session/Listeners.h"

namespace game::ads {

enum class AppState { Background = 0, Foreground = 1 };
// "Background", "Foreground"
const char* AppStateName(AppState state);

// Raised once per actual change of state.
Listeners<AppState>& AppStateChanged();
AppState CurrentAppState();

// The window gained (true) or lost (false) focus; repeats of the same state
// are ignored. In the background scaled time stops and the sound is muted,
// as under a full-screen ad.
void OnApplicationFocus(bool focused);

// Back to the foreground with no listeners (tests, runner start).
void ResetAppState();

}  // namespace game::ads
