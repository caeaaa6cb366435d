#pragma once
// The analytics service: named events go to the trace ("EVENT name") and, when
// a directory is set, one JSON line each to analytics.jsonl there.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class AnalyticsStatus { Available, Unavailable };
// "Available", "Unavailable"
const char* AnalyticsStatusName(AnalyticsStatus status);

class Analytics {
 public:
  static void LogEvent(std::string_view name);

  // "" (the default) writes no file.
  static void SetDirectory(const std::string& directory);
  static const std::string& Directory();

  // Completes on the next Update() with the status (Available unless a test
  // says otherwise through SetStatus).
  static void CheckDependencies(std::function<void(AnalyticsStatus)> done);
  static void SetStatus(AnalyticsStatus status);
  static void Update();

  // No directory, no pending check, status Available (tests).
  static void Reset();
};

}  // namespace rt
