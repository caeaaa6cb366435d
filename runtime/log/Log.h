#pragma once
// The one log of the process: every line is stamped with the current time
// (simulated seconds in the runner), kept in a short ring for state dumps and
// handed to the installed sinks. Nothing is printed unless a sink asks for it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogKind { Info, Warn, Error, Event, Sound, Scene, Ad };

struct LogLine {
  double time = 0.0;
  LogKind kind = LogKind::Info;
  std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

class Log {
 public:
  static constexpr std::size_t kRecentCapacity = 200;

  static void Info(std::string_view text) { Line(LogKind::Info, text); }
  static void Warn(std::string_view text) { Line(LogKind::Warn, text); }
  static void Error(std::string_view text) { Line(LogKind::Error, text); }
  // Trace lines (analytics events, sounds, scene switches, ad traffic).
  static void Line(LogKind kind, std::string_view text);

  // The clock that stamps lines; an empty function means "always 0".
  static void SetTimeSource(std::function<double()> source);
  static double Now();

  // Sinks see every line after it is recorded. A sink may log (the nested
  // line goes to every sink too) and may add or remove sinks.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);
  // Convenience sink: formatted lines to standard error.
  static void EnableStderr(bool on);

  // "[12.350] INFO text"
  static std::string Format(const LogLine& line);
  // Same, into a reused buffer (no allocation once the buffer is warm).
  static void FormatTo(const LogLine& line, std::string& out);
  static const char* KindName(LogKind kind);

  // The last kRecentCapacity lines, oldest first.
  static std::vector<LogLine> Recent();
  static std::size_t RecentCount();
  // i = 0 is the oldest kept line.
  static const LogLine& RecentAt(std::size_t i);

  // While silent, lines are dropped: neither kept nor passed on (a replay's
  // unseen warm-up).
  static void SetSilent(bool silent);

  // Drops the kept lines, every sink and the time source.
  static void Reset();
};

}  // namespace rt
