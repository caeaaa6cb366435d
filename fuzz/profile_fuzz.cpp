// The profile reader on arbitrary bytes: the store opens the file (moving a
// damaged one aside), then every read the game makes and a write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "log/Log.h"
#include "prefs/PrefStore.h"

namespace {

const std::string& Dir() {
  static const std::string dir = [] {
    // Memory-backed when the machine has it: every run syncs the file.
    const char* env = std::getenv("TMPDIR");
    std::string base = env && *env ? env : std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string d = base + "/savanna-profile-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    rt::Log::AddSink([](const rt::LogLine&) {});
    return true;
  }();
  (void)quiet;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(Dir(), ec);
  fs::create_directories(Dir(), ec);
  const std::string file = Dir() + "/profile.db";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  rt::PrefStore store;
  store.Open(file);
  for (const rt::PrefEntry& e : store.All()) {
    (void)store.GetInt(e.key, 1);
    (void)store.GetFloat(e.key, 1);
    (void)store.GetString(e.key, "x");
    (void)store.HasKey(e.key);
  }
  (void)store.GetInt("Coins", 5);
  (void)store.GetString("PlayerName");
  store.SetInt("Coins", 10);
  store.SetString("PlayerName", "Kira");
  store.DeleteKey("Xp");
  store.Flush();
  store.Close();
  return 0;
}
