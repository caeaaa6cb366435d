// savanna: the game on the desktop.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "client/Bench.h"
#include "client/Client.h"
#include "client/ClientOptions.h"
#include "gallery/Gallery.h"
#include "platform/Sanitizers.h"

// Read by the address sanitizer at start (sanitizer builds only).
extern "C" const char* __lsan_default_suppressions() { return app::LibraryLeakSuppressions(); }

namespace {

// The running program itself, so each benchmark row gets a fresh process.
std::string Self(const char* argv0) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
}

}  // namespace

int main(int argc, char** argv) {
  app::ClientOptions options;
  std::string error;
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--bench") {
    std::vector<std::string> only(argv + 2, argv + argc);
    for (const std::string& name : only)
      if (!app::FindBenchRow(name)) {
        std::fprintf(stderr, "savanna: --bench: no row named \"%s\"\n%s", name.c_str(), app::ClientUsage());
        return 2;
      }
    return app::RunBenchTable(Self(argv[0]), only);
  }
  if (first == "--bench-row") {
    const app::BenchRow* row = argc > 2 ? app::FindBenchRow(argv[2]) : nullptr;
    if (!row) {
      std::fprintf(stderr, "savanna: --bench-row wants a row name\n%s", app::ClientUsage());
      return 2;
    }
    std::vector<std::string> args = app::BenchRowArgs(*row, argv[0]);
    // Options after the row's name go on (to compare, e.g. --ui-straight).
    for (int i = 3; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<const char*> raw;
    for (const std::string& a : args) raw.push_back(a.c_str());
    if (!app::ParseClientOptions(static_cast<int>(raw.size()), raw.data(), options, error)) {
      std::fprintf(stderr, "savanna: %s\n", error.c_str());
      return 2;
    }
    options.benchRow = row->name;
    options.scriptText = row->script;
    options.profileGiven = true;  // a throw-away profile, never the player's
    options.sim.profile.clear();
    app::Client client;
    return client.Run(options);
  }
  if (!app::ParseClientOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "savanna: %s\n%s", error.c_str(), app::ClientUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(app::ClientUsage(), stdout);
    return 0;
  }
  if (!options.gallery.empty()) return app::RunGallery(options.gallery, options.width, options.height);
  app::Client client;
  return client.Run(options);
}
