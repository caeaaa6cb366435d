#pragma once
// What a one-line text entry may hold: valid UTF-8 with no control
// characters (C0, DEL, C1: no NUL, newline, tab or escape sequence), cut to
// a number of characters (code points).
#include <string>
#include <string_view>

namespace rt {

// Drops invalid bytes and control characters, then keeps the first
// `maxChars` characters (0: no limit).
std::string OneLineText(std::string_view text, int maxChars = 0);

}  // namespace rt
