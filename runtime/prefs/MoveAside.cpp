#include "prefs/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace rt {

std::string MoveDamagedAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);

  const std::string base = path + ".damaged-" + stamp;
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);

  if (std::rename(path.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    return {};
  }
  // The journal belongs to the damaged file: left behind, it would be
  // replayed into the fresh store.
  for (const char* side : {"-wal", "-journal"}) {
    const std::string from = path + side;
    if (fs::exists(from, ec)) std::rename(from.c_str(), (target + side).c_str());
  }
  fs::remove(path + "-shm", ec);  // only an index of the journal
  return target;
}

}  // namespace rt
