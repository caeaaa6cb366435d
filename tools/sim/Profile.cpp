/*
 * Gives a run its directory and publishes the path in an environment variable; the destructor
 * restores that variable and deletes the directory only if it was created here.
 */
#include "Profile.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace sim {
namespace fs = std::filesystem;

namespace {
constexpr const char* kEnv = "SAVANNA_PROFILE_DIR";
}

bool Profile::Open(const std::string& dir, std::string& error) {
  std::error_code ec;
  if (dir.empty()) {
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
      error = "no temporary directory for the profile (" + ec.message() + ")";
      return false;
    }
    // mkdtemp overwrites the X's in place, so it needs this writable buffer, which then holds the
    // real path.
    std::string pattern = (base / "savanna-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot create a temporary profile under \"" + base.string() + "\"";
      return false;
    }
    dir_ = pattern;
    temporary_ = true;
  } else {
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      error = "--profile: cannot use \"" + dir + "\" as a directory" + (ec ? " (" + ec.message() + ")" : "");
      return false;
    }
    dir_ = dir;
  }
  // Held as an optional so that a variable that was set but empty is put back as empty, not unset.
  if (const char* old = std::getenv(kEnv)) previousEnv_ = old;
  setenv(kEnv, dir_.c_str(), 1);
  envSet_ = true;
  return true;
}

std::string Profile::File(const std::string& name) const { return (fs::path(dir_) / name).string(); }

Profile::~Profile() {
  if (envSet_) {
    if (previousEnv_) setenv(kEnv, previousEnv_->c_str(), 1);
    else unsetenv(kEnv);
  }
  if (temporary_) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

}  // namespace sim
