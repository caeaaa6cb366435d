/*
 * Takes the gallery's pictures by running this same program once per shot and waiting for each run
 * to end. RunGallery writes the shot's script into a work folder, starts the child with a profile
 * of its own there, and judges it by its exit status and the picture it left. A failed shot is
 * counted and the next one still runs. The work folder is emptied before the first shot and
 * removed after the last.
 */
#include "gallery/Gallery.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace app {

namespace fs = std::filesystem;

// shot.at counts from the latest time in the script: taps at 0.5 and 0.6 with at 0.5 end in a line
// at 1.1. The script must end in a newline, or the added line would run into its last one.
std::string GalleryScript(const GalleryShot& shot) {
  std::ostringstream s;
  s << shot.script;
  // Script times after an `until` count from where it was met; the last
  // line waits for the screen the same way, and checks it is there.
  double last = 0;
  std::istringstream lines(shot.script);
  for (std::string line; std::getline(lines, line);) {
    double t = 0;
    if (std::sscanf(line.c_str(), "at %lf", &t) == 1 && t > last) last = t;
  }
  s << "at " << (last + shot.at) << " expect " << shot.shows << "\n";
  return s.str();
}

namespace {

// Blocks until the child ends. -1 covers a failed start, a failed wait and a child ended by a
// signal. args must outlive the call, as argv only points into it.
int Spawn(const std::string& exe, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunGallery(const std::string& dir, int width, int height) {
  std::error_code ec;
  const std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec || exe.empty()) {
    std::fprintf(stderr, "savanna: --gallery: cannot find the game's own program\n");
    return 1;
  }
  fs::create_directories(dir, ec);
  const fs::path work = fs::path(dir) / ".gallery";
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  // ec holds the last call's result alone. That is enough, as the work folder cannot be created
  // unless dir could be.
  if (ec) {
    std::fprintf(stderr, "savanna: --gallery: cannot write to \"%s\": %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  int failed = 0;
  for (const GalleryShot& shot : GalleryShots()) {
    const fs::path script = work / (shot.name + ".txt");
    const fs::path profile = work / (shot.name + "-profile");
    {
      // The block closes the file, and so flushes it, before the child reads it.
      std::ofstream f(script);
      f << GalleryScript(shot);
    }
    const fs::path png = fs::path(dir) / (shot.name + ".png");
    fs::remove(png, ec);  // a picture left from an earlier run must not pass for this one
    std::vector<std::string> args{"--screenshot", png.string(),
                                  "--when-ready",  "--after", "600", "--size", size, "--mute",
                                  "--profile",     profile.string(), "--script", script.string(),
                                  "--layout-report"};
    args.insert(args.end(), shot.args.begin(), shot.args.end());
    std::fprintf(stderr, "savanna: gallery: %s\n", shot.name.c_str());
    const int status = Spawn(exe, args);
    const bool written = fs::exists(png, ec);
    if (status != 0 || !written) {
      std::fprintf(stderr, "savanna: gallery: %s failed (status %d%s)\n", shot.name.c_str(), status,
                   written ? "" : ", no picture written");
      ++failed;
    }
  }
  fs::remove_all(work, ec);
  std::fprintf(stderr, "savanna: gallery: %zu screens at %s in %s, %d failed\n", GalleryShots().size(), size.c_str(),
               dir.c_str(), failed);
  return failed ? 1 : 0;
}

}  // namespace app
