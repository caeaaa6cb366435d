#pragma once
// A bounded quantity shown by a bar: the lion's health and stamina, a
// wildlife health bar, the experience bar. The owner keeps it; the bar on
// screen (FillImageEffect) only reads it.
#include <algorithm>

namespace game {

struct FillBar {
  float CurrentValue = 0;
  float MaxValue = 0;

  // Current over maximum within 0..1. A bar with no maximum (0 or less) reads
  // empty rather than NaN or infinity.
  float getFill() const {
    if (!(MaxValue > 0)) return 0.0f;
    return std::clamp(CurrentValue / MaxValue, 0.0f, 1.0f);
  }
  // Damage and regeneration: add x and keep the value within 0..MaxValue.
  void IncValue(float x) { CurrentValue = std::clamp(CurrentValue + x, 0.0f, std::max(MaxValue, 0.0f)); }
  void Roof() { CurrentValue = MaxValue; }
};

}  // namespace game
