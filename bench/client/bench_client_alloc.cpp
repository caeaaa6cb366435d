// The desktop client over a level's first 1,400 frames, at a fixed step with
// every frame drawn: the first frame's time, the worst frame after it in the
// first ten seconds (a stall at the level's start), and the heap allocations
// from frame 400 (the story read, the world built, the lion on the run) to
// frame 1400, on the thread that runs the frames (the world's tile workers
// and the sound are counted apart). Needs a display.
//
//   savanna-bench-client [--career N [--autoplay] | --free] [--where K]
//   savanna-bench-client --levels [--autoplay] [--jobs J]
//
// A level plays the frame benchmark's script (through the story, then a run
// across the plain), or with --autoplay the runner's bot plays the career
// levels (fights, kills, hunts; the bot's own work is not counted).
// --levels plays free mode, the tutorial and every career level, each in a
// process of its own, J at a time, and prints a table. --where K prints the call stacks of the first K
// allocations counted. Exits 1 when anything was allocated in those frames
// (steady frames allocate nothing) or a run failed.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "client/Bench.h"
#include "client/Client.h"
#include "client/ClientOptions.h"
#include "platform/Sanitizers.h"

// Read by the address sanitizer at start (sanitizer builds only).
extern "C" const char* __lsan_default_suppressions() { return app::LibraryLeakSuppressions(); }

long long BenchAllocations();
void BenchObserveAllocations(void (*observer)(std::size_t bytes));
void BenchCountThisThreadOnly();
long long BenchAllocationsElsewhere();

namespace {

constexpr size_t kFirst = 400, kFrames = 1000;
constexpr size_t kStartFrames = 600;  // the first ten seconds
constexpr int kCareerLevels = 20;
int g_where = 0;
bool g_inside = false;
bool g_paused = false;  // the bot's work

void PrintStack(std::size_t bytes) {
  if (g_where <= 0 || g_inside || g_paused) return;
  g_inside = true;
  --g_where;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation of %zu bytes\n", bytes);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  g_inside = false;
}

int Usage() {
  std::fprintf(stderr,
               "usage: savanna-bench-client [--career N [--autoplay] | --free] [--where K]\n"
               "       savanna-bench-client --levels [--autoplay] [--jobs J]\n");
  return 2;
}

// One level in this process; prints its line ("level ... first=... worst=... allocations=...").
int PlayOne(const char* argv0, const std::vector<std::string>& level, bool autoplay) {
  const app::BenchRow& row = *app::FindBenchRow("free-720");
  std::vector<std::string> args = app::BenchRowArgs(row, argv0);
  args.erase(args.begin() + 1);  // the row's --free
  args.insert(args.begin() + 1, level.begin(), level.end());
  if (autoplay) args.emplace_back("--autoplay");
  std::vector<const char*> raw;
  for (const std::string& s : args) raw.push_back(s.c_str());
  app::ClientOptions options;
  std::string error;
  if (!app::ParseClientOptions(static_cast<int>(raw.size()), raw.data(), options, error)) {
    std::fprintf(stderr, "savanna-bench-client: %s\n", error.c_str());
    return 2;
  }
  options.benchRow = row.name;
  if (!autoplay) options.scriptText = row.script;
  options.profileGiven = true;  // a throw-away profile
  options.sim.profile.clear();
  // The frames are the main thread's; the world's tile workers and the sound
  // are counted apart (a tile still streaming in builds its meshes there).
  BenchCountThisThreadOnly();
  long long before = -1, after = -1, elsewhereBefore = 0, elsewhere = 0;
  // The bot stands in for a thumb, which allocates nothing: its own work is not counted.
  long long botAllocations = 0, botFrom = 0, botBefore = 0, botInWindow = 0;
  const int wanted = g_where;
  g_where = 0;
  options.frameHook = [&](size_t frame) {
    if (frame == kFirst) {
      g_where = wanted;
      BenchObserveAllocations(PrintStack);
      before = BenchAllocations();
      elsewhereBefore = BenchAllocationsElsewhere();
      botBefore = botAllocations;
    } else if (frame == kFirst + kFrames) {
      after = BenchAllocations();
      elsewhere = BenchAllocationsElsewhere() - elsewhereBefore;
      botInWindow = botAllocations - botBefore;
      BenchObserveAllocations(nullptr);
    }
  };
  options.botHook = [&](bool inside) {
    if (inside) {
      botFrom = BenchAllocations();
      g_paused = true;
    } else {
      g_paused = false;
      botAllocations += BenchAllocations() - botFrom;
    }
  };
  app::Client client;
  const int status = client.Run(options);
  const std::string label = level.size() > 1 ? "career " + level[1] : std::string("free mode");
  if (status != 0 || before < 0 || after < 0) {
    std::fprintf(stderr, "savanna-bench-client: %s: the run ended early (exit %d)\n", label.c_str(), status);
    return 1;
  }
  const app::FrameStats& stats = client.frameStats();
  long worstAt = -1;
  const double first = stats.frames() ? stats.MaxTotal(0, 1) : 0;
  const double worst = stats.MaxTotal(1, kStartFrames, &worstAt);
  const long long counted = after - before - botInWindow;
  const app::FrameSample f = stats.frames() ? stats.sample(0) : app::FrameSample{};
  std::printf("level %s first=%.0f firstLogic=%.0f firstWorld=%.0f firstUi=%.0f worst=%.0f worstFrame=%ld "
              "allocations=%lld elsewhere=%lld\n",
              label.c_str(), first, f.logic, f.world, f.ui, worst, worstAt, counted, elsewhere);
  const app::FrameSample w = worstAt >= 0 ? stats.sample(static_cast<size_t>(worstAt)) : app::FrameSample{};
  std::printf("%s: first frame %.0f ms (logic %.0f, world %.0f, UI %.0f), worst after it %.0f ms (frame %ld of the "
              "first %zu; logic %.0f, world %.0f, UI %.0f, present %.0f%s); %lld allocations over %zu frames "
              "(frames %zu to %zu), %lld on other threads\n",
              label.c_str(), first, f.logic, f.world, f.ui, worst, worstAt, kStartFrames, w.logic, w.world, w.ui,
              w.present, w.split ? "" : ", world and UI not split", counted, kFrames, kFirst, kFirst + kFrames,
              elsewhere);
  std::fflush(stdout);
  if (counted != 0) {
    std::fprintf(stderr,
                 "savanna-bench-client: FAIL: a steady frame of play must not allocate (%lld did); "
                 "--where 20 shows where\n",
                 counted);
    return 1;
  }
  return 0;
}

// The running program itself, so each level gets a fresh process.
std::string Self(const char* argv0) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
}

// Every level, each in a child process, J at a time; one table.
int PlayAll(const char* argv0, int jobs, bool autoplay) {
  const std::string self = Self(argv0);
  struct Run {
    std::string name;
    std::vector<std::string> args;
    std::string out;
    int status = -1;
    bool started = false;
  };
  std::vector<Run> runs;
  runs.push_back({"free mode", {"--free"}, {}, -1, false});
  for (int n = 1; n <= kCareerLevels; ++n) {
    std::vector<std::string> args{"--career", std::to_string(n)};
    if (autoplay) args.emplace_back("--autoplay");
    runs.push_back({n == 1 ? "career 1 (tutorial)" : "career " + std::to_string(n), args, {}, -1, false});
  }
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i; (i = next++) < runs.size();) {
      Run& r = runs[i];
      r.started = app::RunChild(self, r.args, r.out, r.status);
    }
  };
  std::vector<std::thread> pool;
  for (int j = 0; j < std::max(1, jobs); ++j) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  std::printf("| level | first frame ms (logic / world / UI) | worst frame after it ms (frame) | "
              "allocations, frames %zu-%zu | on other threads |\n",
              kFirst, kFirst + kFrames);
  std::printf("|---|---|---|---|---|\n");
  int failures = 0;
  for (const Run& r : runs) {
    const size_t b = r.out.rfind("level ");
    if (!r.started || b == std::string::npos) {
      std::printf("| %s | failed (exit %d) | | | |\n", r.name.c_str(), r.status);
      ++failures;
      continue;
    }
    const std::string line = r.out.substr(b, r.out.find('\n', b) - b);
    auto num = [&](const char* key) {
      const std::string k = std::string(" ") + key + "=";
      const size_t p = line.find(k);
      return p == std::string::npos ? std::string("?")
                                    : line.substr(p + k.size(), line.find(' ', p + k.size()) - p - k.size());
    };
    std::printf("| %s | %s (%s / %s / %s) | %s (%s) | %s | %s |\n", r.name.c_str(), num("first").c_str(),
                num("firstLogic").c_str(), num("firstWorld").c_str(), num("firstUi").c_str(), num("worst").c_str(),
                num("worstFrame").c_str(), num("allocations").c_str(), num("elsewhere").c_str());
    if (r.status != 0) ++failures;
  }
  std::fflush(stdout);
  if (failures) std::fprintf(stderr, "savanna-bench-client: FAIL: %d of %zu levels allocated or did not run\n", failures,
                             runs.size());
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> level{"--free"};
  bool autoplay = false, all = false;
  int jobs = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--career" && i + 1 < argc) {
      level = {"--career", argv[++i]};
    } else if (a == "--free") {
      level = {"--free"};
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--levels") {
      all = true;
    } else if (a == "--jobs" && i + 1 < argc) {
      jobs = std::atoi(argv[++i]);
    } else if (a == "--where" && i + 1 < argc) {
      g_where = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (autoplay && level.size() < 2 && !all) return Usage();
  if (all) return PlayAll(argv[0], jobs, autoplay);
  return PlayOne(argv[0], level, autoplay);
}
