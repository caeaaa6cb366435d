#pragma once
// Numbers as the interface writes them.
#include <string>

namespace game {

// General form: whole values without a decimal part ("100"), others to seven
// significant digits without trailing zeros ("87.5", "161.051").
std::string FloatText(float v);
// Truncated toward zero ("99" for 99.8).
std::string WholeText(float v);

}  // namespace game
