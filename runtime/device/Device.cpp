/*
 * Holds two process-wide switches, reachability and headless mode, and opens links through an
 * external program. OpenURL checks the link, logs it, and then either stops there when headless or
 * has Launch start xdg-open and wait just long enough to learn whether the exec worked. The
 * opener's own exit status is not seen.
 */
#include "device/Device.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "log/Log.h"

namespace rt {
namespace {

struct DeviceState {
  bool reachable = true;
  bool headless = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Starts "xdg-open url" detached (double fork, so no zombie is left) and
// reports whether the exec itself succeeded, through a close-on-exec pipe.
bool Launch(const std::string& url) {
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return false;
  // Everything the children need is made before fork.
  char program[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};

  const pid_t child = fork();
  if (child < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return false;
  }
  if (child == 0) {
    close(pipefd[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (devnull > 2) close(devnull);
      }
      execvp(program, argv);
      // Reached only when execvp failed; the errno travels to the parent through the pipe.
      const int err = errno;
      ssize_t ignored = write(pipefd[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    if (grandchild < 0) {
      const int err = errno;
      ssize_t ignored = write(pipefd[1], &err, sizeof err);
      (void)ignored;
    }
    // The child exits at once, so the grandchild is adopted by another process and the caller's
    // waitpid returns quickly.
    _exit(0);
  }
  // The parent must drop its own write end, or the read below would never see end of file after a
  // successful exec.
  close(pipefd[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do {
    n = read(pipefd[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(pipefd[0]);
  // A whole int means that the second fork or the exec failed; a successful exec closes the last
  // write end, so read returns 0.
  if (n == static_cast<ssize_t>(sizeof err)) {
    Log::Error("open URL failed: xdg-open: " + std::string(std::strerror(err)));
    return false;
  }
  return true;
}

}  // namespace

bool Device::IsReachable() { return State().reachable; }
void Device::SetReachable(bool reachable) { State().reachable = reachable; }

const char* Device::Platform() {
#if defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Linux";
#endif
}

void Device::SetHeadless(bool headless) { State().headless = headless; }
bool Device::IsHeadless() { return State().headless; }

bool Device::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    // Keep the warning on one line whatever the rejected text holds.
    std::string shown;
    for (char c : url.substr(0, 200)) {
      const auto u = static_cast<unsigned char>(c);
      shown.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    Log::Warn("open URL rejected: \"" + shown + "\"");
    return false;
  }
  const std::string text(url);
  Log::Info("open URL " + text);
  if (State().headless) return true;
  return Launch(text);
}

}  // namespace rt
