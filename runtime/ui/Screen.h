#pragma once
// The size of the screen the interface and cameras are shown on. The client
// sets it when the window changes; headless runs keep the reference size.
#include "math/Vec.h"

namespace rt::Screen {

inline constexpr Vec2 kReferenceSize{1920.0f, 1080.0f};

Vec2 Size();
float width();
float height();
void SetSize(Vec2 size);  // non-positive sizes are ignored
void Reset();             // back to the reference size

}  // namespace rt::Screen
