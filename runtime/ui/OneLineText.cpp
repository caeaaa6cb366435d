#include "ui/OneLineText.h"

#include <cstdint>

namespace rt {
namespace {

// Decodes one code point at text[i]; returns its length, or 0 when the bytes
// there are not valid UTF-8 (stray continuation, overlong, surrogate, too big).
std::size_t Decode(std::string_view text, std::size_t i, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  std::uint32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool IsControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::string OneLineText(std::string_view text, int maxChars) {
  std::string out;
  out.reserve(text.size());
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t len = Decode(text, i, cp);
    if (len == 0) {
      ++i;  // an invalid byte: dropped
      continue;
    }
    if (!IsControl(cp)) {
      if (maxChars > 0 && count == maxChars) break;
      out.append(text.substr(i, len));
      ++count;
    }
    i += len;
  }
  return out;
}

}  // namespace rt
