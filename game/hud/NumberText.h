#pragma once
// Numbers as the interface writes them.
#include <string>

namespace game {

// General form: whole values without a decimal part ("100"), others to seven
// significant digits without trailing zeros ("87.5", "161.051").
std::string FloatText(float v);
// A bar's number ("95.8 / 100"): as FloatText, without the rounding noise
// of float sums, so fractional hits read "24.4", not "24.40001"; a value
// that really has more digits keeps them ("161.051").
std::string BarText(float v);
// Truncated toward zero ("99" for 99.8).
std::string WholeText(float v);

}  // namespace game
