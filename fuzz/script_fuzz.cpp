// The runner's script parser on arbitrary text, then the frame-rate check
// every script goes through before a run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sim::Script script;
  std::string error;
  if (sim::ParseScript(text, script, error)) {
    (void)sim::CheckFrameRate(script, 60.0, error);
    for (const sim::Command& c : script.commands) (void)c.condition.Text();
  }
  return 0;
}
