#include "log/Log.h"

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace rt {
namespace {

struct SinkEntry {
  int id = 0;
  LogSink fn;
  // Removal while sinks are being called only marks the entry: the function
  // may be the one running. It is destroyed once the outermost call returns.
  bool removed = false;
};

struct LogState {
  std::recursive_mutex mutex;
  std::function<double()> timeSource;
  std::array<LogLine, Log::kRecentCapacity> ring;
  std::size_t head = 0;   // next slot to write
  std::size_t count = 0;  // lines kept
  // Entries are heap-held so a sink that adds a sink does not move the
  // std::function that is running.
  std::vector<std::unique_ptr<SinkEntry>> sinks;
  int nextSinkId = 1;
  int dispatchDepth = 0;
  int stderrSink = 0;
  bool silent = false;
  std::string stderrBuffer;
};

LogState& State() {
  // Never destroyed: objects torn down at exit may still log.
  static LogState* state = [] {
    auto* s = new LogState;
    // Room for a usual line in every slot, so logging in play does not allocate.
    for (LogLine& l : s->ring) l.text.reserve(96);
    return s;
  }();
  return *state;
}

void CompactSinks(LogState& s) {
  std::erase_if(s.sinks, [](const std::unique_ptr<SinkEntry>& e) { return e->removed; });
}

}  // namespace

void Log::Line(LogKind kind, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.silent) return;
  LogLine& slot = s.ring[s.head];
  slot.time = s.timeSource ? s.timeSource() : 0.0;
  slot.kind = kind;
  slot.text.assign(text.data(), text.size());  // keeps the slot's capacity
  s.head = (s.head + 1) % kRecentCapacity;
  if (s.count < kRecentCapacity) ++s.count;

  if (s.sinks.empty()) return;
  // A copy for the sinks: a nested line may overwrite the slot meanwhile.
  // One per nesting depth; a deque keeps outer copies in place when it grows.
  // Thread-local so the steady state does not allocate.
  thread_local std::deque<LogLine> scratch;
  const std::size_t depth = static_cast<std::size_t>(s.dispatchDepth);
  if (scratch.size() <= depth) scratch.resize(depth + 1);
  LogLine& line = scratch[depth];
  line.time = slot.time;
  line.kind = slot.kind;
  line.text.assign(text.data(), text.size());

  ++s.dispatchDepth;
  const std::size_t n = s.sinks.size();  // sinks added meanwhile wait for the next line
  for (std::size_t i = 0; i < n && i < s.sinks.size(); ++i) {
    SinkEntry* e = s.sinks[i].get();
    if (!e->removed) e->fn(scratch[depth]);
  }
  --s.dispatchDepth;
  if (s.dispatchDepth == 0) CompactSinks(s);
}

void Log::SetTimeSource(std::function<double()> source) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.timeSource = std::move(source);
}

double Log::Now() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.timeSource ? s.timeSource() : 0.0;
}

int Log::AddSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (!sink) return 0;
  auto entry = std::make_unique<SinkEntry>();
  entry->id = s.nextSinkId++;
  entry->fn = std::move(sink);
  const int id = entry->id;
  s.sinks.push_back(std::move(entry));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& e : s.sinks) {
    if (e->id == id) e->removed = true;
  }
  if (s.dispatchDepth == 0) CompactSinks(s);
}

void Log::EnableStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (on && s.stderrSink == 0) {
    s.stderrSink = AddSink([](const LogLine& line) {
      std::string& buf = State().stderrBuffer;
      FormatTo(line, buf);
      buf.push_back('\n');
      std::fwrite(buf.data(), 1, buf.size(), stderr);
    });
  } else if (!on && s.stderrSink != 0) {
    RemoveSink(s.stderrSink);
    s.stderrSink = 0;
  }
}

const char* Log::KindName(LogKind kind) {
  switch (kind) {
    case LogKind::Info: return "INFO";
    case LogKind::Warn: return "WARN";
    case LogKind::Error: return "ERROR";
    case LogKind::Event: return "EVENT";
    case LogKind::Sound: return "SOUND";
    case LogKind::Scene: return "SCENE";
    case LogKind::Ad: return "AD";
  }
  return "INFO";
}

void Log::FormatTo(const LogLine& line, std::string& out) {
  char stamp[48];
  const int n = std::snprintf(stamp, sizeof stamp, "[%.3f] %s ", line.time, KindName(line.kind));
  out.assign(stamp, n > 0 ? static_cast<std::size_t>(n) : 0);
  out.append(line.text);
}

std::string Log::Format(const LogLine& line) {
  std::string out;
  FormatTo(line, out);
  return out;
}

std::size_t Log::RecentCount() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.count;
}

const LogLine& Log::RecentAt(std::size_t i) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const std::size_t oldest = (s.head + kRecentCapacity - s.count) % kRecentCapacity;
  return s.ring[(oldest + i) % kRecentCapacity];
}

std::vector<LogLine> Log::Recent() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  out.reserve(s.count);
  for (std::size_t i = 0; i < s.count; ++i) out.push_back(RecentAt(i));
  return out;
}

void Log::Reset() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& e : s.sinks) e->removed = true;
  if (s.dispatchDepth == 0) s.sinks.clear();
  s.stderrSink = 0;
  s.timeSource = nullptr;
  for (auto& line : s.ring) line.text.clear();
  s.head = 0;
  s.count = 0;
  s.silent = false;
}

void Log::SetSilent(bool silent) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.silent = silent;
}

}  // namespace rt
