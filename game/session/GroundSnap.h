#pragma once
// Puts authored points of a level on the ground when the level comes to life:
// spots are written as map coordinates, the height comes from the terrain.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class Transform;
}

namespace game {

class GroundSnap : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::Transform>> points;
  int snapped = 0;   // points that found ground
  int missed = 0;    // points left where they were (no ground below)

  // Snaps every point now; a point with no ground below keeps its height.
  void SnapAll();
  // The ground height below x, z, if there is ground.
  static bool GroundHeight(float x, float z, float& y);
  // Puts one point on the ground; false (and it stays) when there is none.
  static bool Snap(rt::Transform& point);

  void OnCreate() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
