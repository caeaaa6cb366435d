/*
 * Chooses a directory from the environment, creates it and returns its path as text. ProfileDbPath
 * builds on ProfileDir, so asking for either path touches the disk.
 */
#include "prefs/ProfileDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "log/Log.h"

namespace rt {
namespace {

// Empty variables count as unset, as the XDG rules say.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

std::filesystem::path HomeDir() {
  if (const char* home = Env("HOME")) return home;
  // Asked only when HOME is unset or empty; "." then leaves the profile relative to the working
  // directory.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string ProfileDir() {
  namespace fs = std::filesystem;
  fs::path dir;
  if (const char* p = Env("SAVANNA_PROFILE_DIR")) {
    dir = p;
  } else if (const char* x = Env("XDG_DATA_HOME")) {
    dir = fs::path(x) / "savanna";
  } else {
    dir = HomeDir() / ".local" / "share" / "savanna";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The path is returned even after a failure, so it may name no directory.
  if (ec) Log::Error("prefs: cannot create the profile directory \"" + dir.string() + "\": " + ec.message());
  return dir.string();
}

std::string ProfileDbPath() { return (std::filesystem::path(ProfileDir()) / "profile.db").string(); }

}  // namespace rt
