#pragma once
// What text layout needs to know about a font, in units of the font's pixel
// size 1 (multiply by the text's size).
#include <cstdint>

namespace app {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(uint32_t codepoint) const = 0;
  virtual float Kern(uint32_t left, uint32_t right) const = 0;
  virtual float Ascent() const = 0;   // above the baseline, positive
  virtual float Descent() const = 0;  // below the baseline, positive
  virtual float LineGap() const = 0;
  float LineHeight() const { return Ascent() + Descent() + LineGap(); }
};

}  // namespace app
