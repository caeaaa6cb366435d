#include "prefs/MoveAside.h"

#include <vector>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace rt {
namespace {

constexpr const char* kSides[] = {"-wal", "-journal"};

bool Taken(const std::string& target) {
  std::error_code ec;
  if (std::filesystem::exists(target, ec) || ec) return true;
  for (const char* side : kSides)
    if (std::filesystem::exists(target + side, ec) || ec) return true;
  return false;
}

}  // namespace

std::string MoveDamagedAside(const std::string& path, std::string& error, const RenameFunction& rename) {
  namespace fs = std::filesystem;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);

  // A name nothing uses yet, side files included: an older copy is never overwritten.
  const std::string base = path + ".damaged-" + stamp;
  std::string target = base;
  for (long n = 2; Taken(target); ++n) {
    if (n > 1000000) {
      error = "no free name next to it";
      return {};
    }
    target = base + "-" + std::to_string(n);
  }

  // The journal belongs to the damaged file: left behind, it would be
  // replayed into the fresh store. It goes first, and if it can be neither
  // moved nor removed, nothing is moved.
  std::error_code ec;
  std::vector<const char*> moved;
  auto putBack = [&] {
    for (const char* side : moved) rename((target + side).c_str(), (path + side).c_str());
  };
  for (const char* side : kSides) {
    const std::string from = path + side;
    if (!fs::exists(from, ec)) continue;
    if (rename(from.c_str(), (target + side).c_str()) == 0) {
      moved.push_back(side);
      continue;
    }
    const std::string why = std::strerror(errno);
    if (!fs::remove(from, ec)) {
      error = "cannot move or remove " + from + " (" + why + ")";
      putBack();
      return {};
    }
  }
  if (rename(path.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    putBack();
    return {};
  }
  fs::remove(path + "-shm", ec);  // only an index of the journal
  return target;
}

}  // namespace rt
