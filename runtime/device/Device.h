#pragma once
// What the game asks of the device: reachability, the platform's name and
// opening a link in the user's browser.
#include <string>
#include <string_view>

namespace rt {

class Device {
 public:
  // Reachability is a setting (the runner's --offline clears it); true by default.
  static bool IsReachable();
  static void SetReachable(bool reachable);

  // "Linux", "macOS" or "Windows".
  static const char* Platform();

  // Opens an http:// or https:// link with the desktop's opener, never through
  // a shell. Rejected links log a warning and return false. Headless, it only
  // logs "open URL <url>" and returns true.
  static bool OpenURL(std::string_view url);
  static void SetHeadless(bool headless);
  static bool IsHeadless();

  // The acceptance rule of OpenURL on its own.
  static bool IsOpenableURL(std::string_view url);
};

}  // namespace rt
