#pragma once
// Between the world and the screen, through a camera pose. Screen points are
// pixels from the bottom-left corner, y up (as the interface's rectangles).
#include "camera/CameraPose.h"
#include "math/Vec.h"

namespace rt {

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// x, y in pixels; z = distance in front of the camera along its forward axis
// (negative behind it, where x and y mean nothing useful).
Vec3 WorldToScreen(const CameraPose& pose, Vec3 world, Vec2 screenSize);
Ray ScreenPointToRay(const CameraPose& pose, Vec2 screenPoint, Vec2 screenSize);

// Through the main brain's pose (a default pose at the origin looking along +Z
// when there is no brain), at the given or the current screen size.
Vec3 WorldToScreen(Vec3 world, Vec2 screenSize);
Vec3 WorldToScreen(Vec3 world);
Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize);
Ray ScreenPointToRay(Vec2 screenPoint);
// The pose the projections use.
CameraPose MainCameraPose();

}  // namespace rt
