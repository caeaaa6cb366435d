#include "loop/Input.h"

#include <array>
#include <string>

namespace rt::Input {
namespace {

struct Axis {
  std::string name;
  float value = 0;
};

// A handful of axes: a flat table beats a map and never allocates once named.
std::array<Axis, 16>& Axes() {
  static std::array<Axis, 16> axes;
  return axes;
}

Axis* FindAxis(std::string_view name, bool create) {
  for (auto& a : Axes())
    if (!a.name.empty() && a.name == name) return &a;
  if (!create) return nullptr;
  for (auto& a : Axes())
    if (a.name.empty()) { a.name = std::string(name); return &a; }
  return nullptr;
}

}  // namespace

float GetAxis(std::string_view name) {
  Axis* a = FindAxis(name, false);
  return a ? a->value : 0.0f;
}

void SetAxis(std::string_view name, float value) {
  if (Axis* a = FindAxis(name, true)) a->value = value;
}

void ResetAxes() {
  for (auto& a : Axes()) a.value = 0;
}

}  // namespace rt::Input
