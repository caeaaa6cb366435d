// Counts the heap allocations of the desktop client over 1,000 steady frames
// of a level: the run plays the frame benchmark's script at a fixed step with
// every frame drawn, and counts from frame 400 (the story read, the world
// built, the lion on the run) to frame 1400. Needs a display.
//
//   savanna-bench-client [--career N | --free] [--where K]
//
// --where K prints the call stacks of the first K allocations counted.
// Exits 1 when anything was allocated: steady frames allocate nothing.
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/Bench.h"
#include "client/Client.h"
#include "client/ClientOptions.h"

long long BenchAllocations();
void BenchObserveAllocations(void (*observer)(std::size_t bytes));

namespace {

constexpr size_t kFirst = 400, kFrames = 1000;
int g_where = 0;
bool g_inside = false;

void PrintStack(std::size_t bytes) {
  if (g_where <= 0 || g_inside) return;
  g_inside = true;
  --g_where;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation of %zu bytes\n", bytes);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  g_inside = false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> level{"--free"};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--career" && i + 1 < argc) {
      level = {"--career", argv[++i]};
    } else if (a == "--free") {
      level = {"--free"};
    } else if (a == "--where" && i + 1 < argc) {
      g_where = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: savanna-bench-client [--career N | --free] [--where K]\n");
      return 2;
    }
  }
  const app::BenchRow& row = *app::FindBenchRow("free-720");
  std::vector<std::string> args = app::BenchRowArgs(row, argv[0]);
  args.erase(args.begin() + 1);  // the row's --free
  args.insert(args.begin() + 1, level.begin(), level.end());
  std::vector<const char*> raw;
  for (const std::string& s : args) raw.push_back(s.c_str());
  app::ClientOptions options;
  std::string error;
  if (!app::ParseClientOptions(static_cast<int>(raw.size()), raw.data(), options, error)) {
    std::fprintf(stderr, "savanna-bench-client: %s\n", error.c_str());
    return 2;
  }
  options.benchRow = row.name;
  options.scriptText = row.script;
  options.profileGiven = true;  // a throw-away profile
  options.sim.profile.clear();
  long long before = -1, after = -1;
  const int wanted = g_where;
  g_where = 0;
  options.frameHook = [&](size_t frame) {
    if (frame == kFirst) {
      g_where = wanted;
      BenchObserveAllocations(PrintStack);
      before = BenchAllocations();
    } else if (frame == kFirst + kFrames) {
      after = BenchAllocations();
      BenchObserveAllocations(nullptr);
    }
  };
  app::Client client;
  const int status = client.Run(options);
  if (status != 0 || before < 0 || after < 0) {
    std::fprintf(stderr, "savanna-bench-client: the run ended early (exit %d)\n", status);
    return 1;
  }
  const std::string label = level.size() > 1 ? "career " + level[1] : std::string("free mode");
  const long long counted = after - before;
  std::printf("%s: %lld allocations over %zu frames (frames %zu to %zu)\n", label.c_str(), counted, kFrames, kFirst,
              kFirst + kFrames);
  if (counted != 0) {
    std::fprintf(stderr,
                 "savanna-bench-client: FAIL: a steady frame of play must not allocate (%lld did); "
                 "--where 20 shows where\n",
                 counted);
    return 1;
  }
  return 0;
}
