#pragma once
// Named input axes. The on-screen joystick writes "Horizontal" and
// "Vertical", screen drags write "Mouse X"; game code reads them.
#include <string_view>

namespace rt::Input {

float GetAxis(std::string_view name);
void SetAxis(std::string_view name, float value);
void ResetAxes();

}  // namespace rt::Input
