#include "hud/NumberText.h"

#include <charconv>
#include <cmath>

namespace game {

std::string FloatText(float v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
  if (v == std::trunc(v) && std::fabs(v) < 1e15f) {
    if (v == 0) return "0";  // no "-0"
    return std::to_string(static_cast<long long>(v));
  }
  // Seven significant digits, what a float holds: 161.051, not 161.05101.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  std::string s(buf, res.ptr);
  if (s.find('e') == std::string::npos) return s;
  res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

std::string BarText(float v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e7f) return FloatText(v);
  // Only the rounding noise of float sums goes (a few units in the last
  // place): a real fraction such as an upgraded 161.051 keeps its digits.
  const float hundredths = static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
  const float ulp = std::nextafter(std::fabs(v), INFINITY) - std::fabs(v);
  return FloatText(std::fabs(v - hundredths) <= 16.0f * ulp ? hundredths : v);
}

std::string WholeText(float v) {
  if (!std::isfinite(v)) return FloatText(v);
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

}  // namespace game
