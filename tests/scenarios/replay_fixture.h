#pragma once
// Replays of real levels: the files a run recorded, rewriting a header, and
// a trace's lines from the level's start with times made relative to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/Json.h"
#include "replay/Codec.h"

namespace replay_test {

namespace fs = std::filesystem;

// Career level 5 played to its end: both objectives, then the result panel
// (won or lost), its keep button (a dump "DIR/panel.json" there), then home.
constexpr const char* kPlayCareerFive =
    "at 2 every 0.25 press _Next_Skip for 3\n"
    "at 2 until /timer/running == true within 40\n"
    "at 2 steer animal 0\n"
    "at 2 every 1.05 press Attack for 150\n"
    "at 2 every 3.05 press Fire for 150\n"
    "at 2 until /objectives/index == 1 within 150\n"
    "at 2 steer off\n"
    "at 2 every 0.25 press _Next_Skip for 3\n"
    "at 2 until /timer/running == true within 40\n"
    "at 2 steer destination\n"
    "at 2 until /session/isCompleted == true within 150\n"
    "at 2 steer off\n"
    "at 2 until /ui/buttons/KeepReplay/active == true within 20\n"
    "at 2 press KeepReplay\n"
    "at 2 dump DIR/panel.json\n"
    "at 2 press HomeButton\n"
    "at 3 until /scene == 1 within 10\n";

// "won" or "lost", as the dumped result panel shows it.
inline std::string Outcome(const rt::Json& dump) {
  for (const auto& p : dump["ui"]["panels"])
    if (p == "LevelCompletePanel") return "won";
  return "lost";
}

// The script with "DIR/" standing for `dir`.
inline std::string WithDir(std::string script, const std::string& dir) {
  for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/", at + dir.size() + 1))
    script.replace(at, 4, dir + "/");
  return script;
}

// Finished replays (".svr") directly in `dir`, by name.
inline std::vector<std::string> ReplaysIn(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".svr") out.push_back(it->path().string());
  std::sort(out.begin(), out.end());
  return out;
}

inline std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The replay re-encoded with a changed header (another build, other content).
template <class Change>
inline void RewriteHeader(const std::string& from, const std::string& to, Change change) {
  sim::replay::Replay r;
  std::string error;
  ASSERT_TRUE(sim::replay::ReadFile(from, r, error)) << error;
  change(r.header);
  sim::replay::Encoder e;
  e.Begin(r.header, 1 << 20);
  for (const sim::replay::Frame& f : r.frames) {
    if (f.hasScreen) e.AddScreen(f.screen);
    for (std::uint32_t i = 0; i < f.inputCount; ++i) {
      const sim::replay::Input& in = r.inputs[f.firstInput + i];
      e.AddInput(in.action, r.names[in.widget.name], in.widget.ordinal, in.widget.shown, in.value, in.text);
    }
    e.AddFrame(f.dt);
  }
  e.Finish(r.end, r.outcome);
  Write(to, std::vector<std::uint8_t>(e.data(), e.data() + e.size()));
}

// Trace lines from `start` up to `end` seconds, each stamped with its frame
// number since `start` at 60 frames a second (so printed times compare
// whatever second the level started at), minus lines containing any of `skip`.
inline std::vector<std::string> TraceFrom(const std::string& out, double start, double end,
                                          const std::vector<std::string>& skip) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '[') continue;
    const size_t close = line.find(']');
    if (close == std::string::npos) continue;
    const double t = std::stod(line.substr(1, close - 1));
    if (t < start - 1e-6 || t > end + 1e-6) continue;
    const std::string text = line.substr(close + 2);
    if (std::any_of(skip.begin(), skip.end(), [&](const std::string& s) { return text.find(s) != std::string::npos; }))
      continue;
    lines.push_back("f" + std::to_string(std::lround((t - start) * 60)) + " " + text);
  }
  return lines;
}

// The first line where two traces part, with its neighbours; empty when equal.
inline std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return {};
  std::string s = "traces part at line " + std::to_string(i) + ":\n";
  for (size_t k = i > 2 ? i - 2 : 0; k < i + 3; ++k)
    s += "  " + (k < a.size() ? a[k] : "-") + "   |   " + (k < b.size() ? b[k] : "-") + "\n";
  return s;
}

}  // namespace replay_test
