#pragma once
// A flat patch laid on the ground (a body's soft shadow): tilted to the
// slope under it, so it neither sinks into a hillside nor hangs off it.
#include <algorithm>

#include "math/Vec.h"

namespace app {

// `right` and `ahead` are the patch's half extents along the ground (level);
// `height(x, z)` is the ground's height. Tilts both to the slope across the
// patch and lifts `centre` to the ground under it (never below `centre.y`).
template <class Height>
void LayOnGround(rt::Vec3& centre, rt::Vec3& right, rt::Vec3& ahead, Height&& height) {
  const float hr = height(centre.x + right.x, centre.z + right.z);
  const float hl = height(centre.x - right.x, centre.z - right.z);
  const float hf = height(centre.x + ahead.x, centre.z + ahead.z);
  const float hb = height(centre.x - ahead.x, centre.z - ahead.z);
  right.y = (hr - hl) * 0.5f;
  ahead.y = (hf - hb) * 0.5f;
  centre.y = std::max(centre.y, (hr + hl + hf + hb) * 0.25f);
}

}  // namespace app
