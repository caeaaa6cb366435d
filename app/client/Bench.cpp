/*
 * Runs each benchmark as a separate child process and prints the results as a Markdown table.
 * RunBenchTable starts the program again with --bench-row and a row name, RunChild collects what
 * it prints, and the table is filled from the last "bench " line in that output. BenchRowArgs
 * turns a row into a full argument list. The row table is the shared source for all of this, so a
 * row's name must be unique for the lookup to find it.
 */
#include "client/Bench.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// Handed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace app {

namespace {

// Through the story, then a run across the plain with the view swinging
// round, so near grass, far trees, water and animals all pass the camera.
constexpr const char* kPlay =
    "at 1.5 every 0.25 press _Next_Skip for 3\n"
    "at 5 axis Vertical 1\n"
    "at 8 axis Mouse X 0.4\n"
    "at 10 axis Mouse X 0\n"
    "at 14 axis Mouse X -0.4\n"
    "at 17 axis Mouse X 0\n"
    "at 19 axis Horizontal 0.6\n";

// The achievements list: the most widgets and texts on one screen.
constexpr const char* kAchievements = "at 1 press AchievementsBtn\n";
// The other full screens of the menu.
constexpr const char* kShop = "at 1 press ShopBtn\n";
constexpr const char* kDailyTasks = "at 1 press DailyTasksBtn\n";
constexpr const char* kLion = "at 1 press PlayButton\n";

}  // namespace

// Built on the first call and kept for the life of the program, so the pointers that FindBenchRow
// returns into it stay valid.
const std::vector<BenchRow>& BenchRows() {
  // Every menu row opens its screen from the same main menu.
  static const std::vector<const char*> kMenu720 = {"--scene", "1",        "--set-string", "PlayerName=Kito",
                                                    "--size",  "1280x720", "--seconds",    "6"};
  static const std::vector<BenchRow> rows = {
      {"free-720", "free mode 1280 × 720", {"--free", "--size", "1280x720", "--seconds", "24"}, kPlay},
      {"free-1080", "free mode 1920 × 1080", {"--free", "--size", "1920x1080", "--seconds", "24"}, kPlay},
      {"free-2400", "free mode 2400 × 1080", {"--free", "--size", "2400x1080", "--seconds", "24"}, kPlay},
      {"career20-720", "career 20, 1280 × 720", {"--career", "20", "--size", "1280x720", "--seconds", "24"}, kPlay},
      {"achievements-720", "achievements screen 1280 × 720", kMenu720, kAchievements},
      {"shop-720", "shop 1280 × 720", kMenu720, kShop},
      {"tasks-720", "daily tasks 1280 × 720", kMenu720, kDailyTasks},
      {"lion-720", "lion screen 1280 × 720", kMenu720, kLion},
  };
  return rows;
}

const BenchRow* FindBenchRow(const std::string& name) {
  for (const BenchRow& r : BenchRows())
    if (name == r.name) return &r;
  return nullptr;
}

std::vector<std::string> BenchRowArgs(const BenchRow& row, const char* argv0) {
  // The first entry stands for the program name, as in a normal argv, with a fallback when argv0
  // is null.
  std::vector<std::string> args{argv0 ? argv0 : "savanna"};
  for (const char* a : row.args) args.emplace_back(a);
  for (const char* a : {"--mute", "--no-vsync"}) args.emplace_back(a);
  return args;
}

// Returns false only when the pipe or the spawn fails, leaving status untouched; a child that runs
// and fails still returns true. The child's standard output is appended to out, which is not
// cleared first.
bool RunChild(const std::string& self, const std::vector<std::string>& args, std::string& out, int& status) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's file actions run in this order: the pipe must become standard output before its
  // original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<std::string> words{self};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into the strings in words, so words must not change until the spawn is
  // done. posix_spawn needs the closing null.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process holds the write end open, the read loop below would never see the end of
  // the output.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  // The pipe is emptied before waiting: a child blocks once the pipe is full, so waiting first
  // could leave both stuck.
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int ws = 0;
  waitpid(pid, &ws, 0);
  // As in a shell, a signal becomes 128 plus its number: exit code 3 stays 3, and death by signal
  // 11 gives 139.
  status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
  return true;
}

int RunBenchTable(const std::string& self, const std::vector<std::string>& only) {
  std::printf("| run | fps | p50 ms | p95 ms | p99 ms | max ms | logic / world / UI / present (ms) | "
              "first frame ms (logic / world / UI) | tiles | triangles | UI quads |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  std::fflush(stdout);
  int failures = 0;
  for (const BenchRow& row : BenchRows()) {
    if (!only.empty() && std::find(only.begin(), only.end(), row.name) == only.end()) continue;
    std::string out;
    int status = -1;
    // A row counts only if the child started, exited with 0 and printed a result. If it could not
    // start, status still holds -1.
    if (!RunChild(self, {"--bench-row", row.name}, out, status) || status != 0 || out.find("bench ") == std::string::npos) {
      std::printf("| %s | failed (exit %d) | | | | | | | | | |\n", row.label, status);
      ++failures;
      continue;
    }
    // The row's own line: "bench NAME k=v ...".
    const size_t b = out.rfind("bench ");
    // With no newline after it, the line runs to the end of the output, as substr limits the
    // length.
    const std::string line = out.substr(b, out.find('\n', b) - b);
    auto num = [&](const char* key) {
      // The space and the equals sign make the match exact, so "first" does not pick up
      // "firstLogic=". A missing key shows as "?".
      const std::string k = std::string(" ") + key + "=";
      const size_t p = line.find(k);
      return p == std::string::npos ? std::string("?") : line.substr(p + k.size(), line.find(' ', p + k.size()) - p - k.size());
    };
    std::printf("| %s | %s | %s | %s | %s | %s | %s / %s / %s / %s | %s (%s / %s / %s) | %s | %s | %s |\n",
                row.label, num("fps").c_str(), num("p50").c_str(), num("p95").c_str(), num("p99").c_str(),
                num("max").c_str(), num("logic").c_str(), num("world").c_str(), num("ui").c_str(),
                num("present").c_str(), num("first").c_str(), num("firstLogic").c_str(), num("firstWorld").c_str(),
                num("firstUi").c_str(), num("tiles").c_str(), num("triangles").c_str(), num("quads").c_str());
    // Shows each finished row at once, even when the output goes to a file or pipe.
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace app
