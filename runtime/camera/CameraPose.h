#pragma once
// Where a camera is and how it looks.
#include "math/Quat.h"
#include "math/Vec.h"

namespace rt {

struct CameraPose {
  Vec3 position{};
  Quat rotation{};
  float fieldOfView = 60.0f;  // vertical, degrees

  Vec3 forward() const { return rotation * Vec3::Forward(); }
};

enum class BlendStyle { Cut, Linear, EaseInOut };
const char* BlendStyleName(BlendStyle s);
// The blend's weight of the new pose at progress t in 0..1.
float BlendWeight(BlendStyle style, float t);
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight);

}  // namespace rt
