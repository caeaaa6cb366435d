#pragma once
// The size of the screen the interface and cameras are shown on. The client
// sets it when the window changes; headless runs keep the reference size.
#include "math/Vec.h"
#include "ui/Rect.h"

namespace rt::Screen {

inline constexpr Vec2 kReferenceSize{1920.0f, 1080.0f};

Vec2 Size();
float width();
float height();
void SetSize(Vec2 size);  // non-positive sizes are ignored

// The part of a screen of that size where nothing the player reads or
// presses should sit: phone-shaped screens (wider than 2:1) keep 4% clear at
// each side for the camera notch and the rounded corners. Pixels,
// bottom-left origin.
Rect SafeArea(Vec2 size);
void Reset();             // back to the reference size

}  // namespace rt::Screen
