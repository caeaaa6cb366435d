#pragma once
// Decoding UTF-8 text into code points; bad bytes read as U+FFFD.
#include <cstdint>
#include <string_view>

namespace app {

// Decodes the code point at s[i] and advances i past it.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace app
