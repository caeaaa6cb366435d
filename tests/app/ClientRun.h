#pragma once
// Running the client itself under a private virtual X server, for the tests
// that start it; a test skips cleanly where no X server can be started.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace client_test {

namespace fs = std::filesystem;

inline std::string Which(const char* program) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    fs::path cand = fs::path(p.substr(start, end - start)) / program;
    if (!cand.empty() && access(cand.c_str(), X_OK) == 0) return cand.string();
    start = end + 1;
  }
  return {};
}

// A private X server for the test's lifetime.
class VirtualDisplay {
 public:
  bool Start(std::string& why) {
    std::string xvfb = Which("Xvfb");
    if (xvfb.empty()) {
      why = "Xvfb is not installed (scripts/setup installs the xvfb package)";
      return false;
    }
    for (int n = 140 + static_cast<int>(getpid() % 50); n < 240; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      display_ = ":" + std::to_string(n);
      pid_ = fork();
      if (pid_ == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(xvfb.c_str(), "Xvfb", display_.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr);
        _exit(127);
      }
      for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;
      }
      Stop();
    }
    why = "no X server could be started with Xvfb";
    return false;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  ~VirtualDisplay() { Stop(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

inline fs::path TempDir(const char* name) {
  const char* base = std::getenv("SAVANNA_TEST_TMP");
  fs::path p = fs::path(base ? base : fs::temp_directory_path().string()) / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A program's exit status; its standard error (and its standard output, with
// `bothToFile`) goes to `errFile` when given.
inline int RunProgram(const char* exe, const std::string& display, const std::vector<std::string>& args,
                      const std::string& errFile = {}, bool bothToFile = false) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    // Under the sanitizers the client checks its memory at exit; it names
    // the window system's and the GL driver's own leftovers itself, so a
    // leak reported here is the game's.
    if (!errFile.empty()) {
      std::freopen(errFile.c_str(), "w", stderr);
      if (bothToFile) dup2(fileno(stderr), fileno(stdout));
    }
    std::vector<char*> argv{const_cast<char*>(exe)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The client's exit status; its standard error goes to `errFile` when given.
inline int RunClient(const std::string& display, const std::vector<std::string>& args, const std::string& errFile = {}) {
  return RunProgram(SAVANNA_CLIENT_EXE, display, args, errFile);
}

}  // namespace client_test
