/*
 * Sends named events to the log and, when a directory is set, appends them as JSON lines to a file
 * there. The class methods share one AnalyticsState, built on first use. LogEvent gets its file
 * from File, which opens it lazily, while CheckDependencies stores callbacks that a later Update
 * hands the status. Nothing here locks, so the calls belong on one thread.
 */
#include "services/Analytics.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "log/Log.h"

namespace rt {
namespace {

struct AnalyticsState {
  std::string directory;
  std::FILE* file = nullptr;
  bool openFailed = false;  // reported once per directory
  AnalyticsStatus status = AnalyticsStatus::Available;
  std::vector<std::function<void(AnalyticsStatus)>> pending;

  ~AnalyticsState() { CloseFile(); }
  void CloseFile() {
    if (file) std::fclose(file);
    file = nullptr;
  }
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

// Gives null when no directory is set or an earlier open or write failed. openFailed prevents a
// new attempt, and a new error message, on each event until SetDirectory or Reset clears it.
std::FILE* File(AnalyticsState& s) {
  if (s.file || s.openFailed || s.directory.empty()) return s.file;
  const std::string path = (std::filesystem::path(s.directory) / "analytics.jsonl").string();
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) {
    s.openFailed = true;
    Log::Error("analytics: cannot write \"" + path + "\": " + std::strerror(errno));
  }
  return s.file;
}

}  // namespace

const char* AnalyticsStatusName(AnalyticsStatus status) {
  return status == AnalyticsStatus::Available ? "Available" : "Unavailable";
}

void Analytics::LogEvent(std::string_view name) {
  Log::Line(LogKind::Event, name);
  AnalyticsState& s = State();
  std::FILE* f = File(s);
  if (!f) return;
  // Milliseconds, like the trace; keeps the numbers short and stable.
  const double time = std::round(Log::Now() * 1000.0) / 1000.0;
  nlohmann::json line = {{"time", time}, {"event", std::string(name)}};
  // A default dump throws on invalid UTF-8 in the name; replace writes U+FFFD instead. A newline
  // inside the name is escaped, so one event stays one line.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  // One write and a flush per event: a crash loses at most the line being written.
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0) {
    // Logged before CloseFile, because fclose may change errno.
    Log::Error("analytics: cannot append to \"" + s.directory + "/analytics.jsonl\": " + std::strerror(errno));
    s.CloseFile();
    s.openFailed = true;
  }
}

void Analytics::SetDirectory(const std::string& directory) {
  AnalyticsState& s = State();
  s.CloseFile();
  s.openFailed = false;
  s.directory = directory;
}

const std::string& Analytics::Directory() { return State().directory; }

void Analytics::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
  if (done) State().pending.push_back(std::move(done));
}

void Analytics::SetStatus(AnalyticsStatus status) { State().status = status; }

void Analytics::Update() {
  AnalyticsState& s = State();
  if (s.pending.empty()) return;
  std::vector<std::function<void(AnalyticsStatus)>> due;
  due.swap(s.pending);  // checks asked for by a callback complete next time
  // The status is read at delivery, so a callback that calls SetStatus changes what the later ones
  // receive.
  for (auto& done : due) done(s.status);
}

void Analytics::Reset() {
  AnalyticsState& s = State();
  s.CloseFile();
  s.openFailed = false;
  s.directory.clear();
  s.pending.clear();
  s.status = AnalyticsStatus::Available;
}

}  // namespace rt
