#pragma once
// What the runner asks of the interface, cameras, animators and the game,
// in one place, so the script player and the dump stay generic.
#include <string>

#include "core/Json.h"
#include "math/Vec.h"

namespace sim::bridge {

enum class Outcome { Done, NotFound, Locked };

// A click on the first button of that name that can react.
bool Press(const std::string& name);
// A player's slide or typing: NotFound when no operable widget has the name.
Outcome Slide(const std::string& name, float value);
Outcome Type(const std::string& name, const std::string& text);

// The thumb on the on-screen joystick and the drag on the look area, set
// every frame; a hidden control keeps the input for when it is shown.
void HoldJoystick(rt::Vec2 input);
void HoldLook(float dx);
// Drops cached widgets (a new run).
void Forget();

// Yaw in degrees of what the screen shows (0 looks along +Z).
float CameraYaw();

// Dump sections.
void WriteUi(rt::Json& out);
void WriteCamera(rt::Json& out);
void WriteAnimators(rt::Json& out);

// The game's career level to build (1-based).
void SetCareerLevel(int level);

}  // namespace sim::bridge
