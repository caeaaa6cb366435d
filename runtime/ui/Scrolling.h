#pragma once
// Moving a list by screen pixels, shared by the wheel, drags and focus
// navigation. The content never moves past its ends.
#include "math/Vec.h"
#include "ui/Rect.h"

namespace rt {
class SceneObject;
class ScrollView;
}  // namespace rt

namespace rt::ui {

// The list an object is, or lies in (null if none).
ScrollView* ScrollViewOf(const SceneObject& o);
// Where the list shows its content on a screen of that size, in pixels.
Rect ViewportRect(const ScrollView& s, Vec2 screen);
// How far the content reaches past the viewport on each scrolling axis, in
// pixels (0 on an axis the list does not scroll).
Vec2 ScrollRange(const ScrollView& s, Vec2 screen);
// Moves the content by `pixels` (x right, y up, as a finger drags it),
// clamped at the ends; returns the part that was applied.
Vec2 ScrollByPixels(ScrollView& s, Vec2 pixels, Vec2 screen);

}  // namespace rt::ui
