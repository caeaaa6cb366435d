#pragma once
#include <string>

namespace rt {

// Where the profile lives: $SAVANNA_PROFILE_DIR, else $XDG_DATA_HOME/savanna,
// else ~/.local/share/savanna. The directory is created if missing.
std::string ProfileDir();
// The preference store inside it.
std::string ProfileDbPath();

}  // namespace rt
