// The content loader on arbitrary text: strict JSON reading, then a real
// validator (an animator controller) walking whatever came out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "anim/AnimatorController.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "content/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json root = rt::ParseContentJson(text, "content/fuzz.json");
    const rt::ContentReader reader(root, "content/fuzz.json");
    (void)rt::DescribeJson(root);
    (void)rt::anim::ParseController(reader, "fuzz");
  } catch (const rt::ContentError&) {
    // Bad content is reported, never a crash.
  }
  return 0;
}
