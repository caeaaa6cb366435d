/*
 * Casts a ray straight down at each authored point and moves the point to the height of the first
 * hit in the list whose collider is tagged Ground. The pass runs on creation and can be repeated,
 * since it restarts both counters.
 */
#include "session/GroundSnap.h"

#include "core/SceneObject.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

namespace game {
namespace {
constexpr float kCastFrom = 2000.0f;
}

bool GroundSnap::GroundHeight(float x, float z, float& y) {
  std::vector<rt::RaycastHit> hits;
  // Starting at 2000 with a length of 4000, the ray covers heights from 2000 down to -2000.
  rt::Physics::RaycastAll({x, kCastFrom, z}, rt::Vec3::Down(), 2 * kCastFrom, hits);
  for (const auto& h : hits) {
    if (h.collider && h.collider->gameObject().CompareTag("Ground")) {
      y = h.point.y;
      return true;
    }
  }
  return false;
}

bool GroundSnap::Snap(rt::Transform& point) {
  rt::Vec3 pos = point.position();
  float y;
  if (!GroundHeight(pos.x, pos.z, y)) return false;
  pos.y = y;
  point.SetPosition(pos);
  return true;
}

void GroundSnap::SnapAll() {
  snapped = missed = 0;
  for (auto& p : points) {
    if (!p) continue;
    if (Snap(*p))
      ++snapped;
    else
      ++missed;
  }
}

void GroundSnap::OnCreate() { SnapAll(); }

void GroundSnap::Describe(rt::Json& out) const {
  out["points"] = points.size();
  out["snapped"] = snapped;
  out["missed"] = missed;
}

}  // namespace game
