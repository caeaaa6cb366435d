#pragma once
// Whole levels of the real game played headless by savanna-sim scripts:
// the run's trace, its dumps and the times at which things happened.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "core/Json.h"
#include "runtime/LeafTempDir.h"

namespace level_test {

struct LevelRun {
  int status = -1;
  std::string out, err;
  LeafTempDir dir;

  // A dump written by the script's `dump NAME` (NAME relative to the run's folder).
  rt::Json Dump(const std::string& name) const {
    std::ifstream f(dir.File(name));
    std::stringstream s;
    s << f.rdbuf();
    return rt::Json::parse(s.str(), nullptr, false);
  }
  // Simulated time of the first trace line that ends with `text`; -1 if none.
  double TimeOf(const std::string& text) const {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0 &&
          line.front() == '[')
        return std::stod(line.substr(1));
    }
    return -1;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  }
};

// Runs the game with `args` and a script in which "DIR/" stands for the run's
// own folder (for dumps).
inline void Play(LevelRun& run, std::vector<std::string> args, std::string script) {
  const std::string dir = run.dir.Path().string() + "/";
  for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/", at + dir.size()))
    script.replace(at, 4, dir);
  std::istringstream in(script);
  sim::RunSetup setup;
  setup.input = &in;
  args.push_back("--script");
  args.push_back("-");
  std::ostringstream out, err;
  run.status = sim::RunMain(args, out, err, setup);
  run.out = out.str();
  run.err = err.str();
}

inline int Pref(const rt::Json& dump, const char* key) {
  const auto& p = dump["prefs"];
  return p.contains(key) ? p[key].get<int>() : 0;
}

}  // namespace level_test
