#pragma once
// Walks the lion to a goal along the navigation mesh: plans the corners,
// re-plans when the goal moves or the lion is held up, and says which way to
// head this frame.
#include <vector>

#include "math/Vec.h"

namespace sim {

class PathFollower {
 public:
  // The world direction (unit, on the ground plane) to head for; zero when
  // there. Corners nearer than kCornerReach are passed.
  rt::Vec3 Heading(rt::Vec3 from, rt::Vec3 goal, double now);
  void Forget() { corners_.clear(); planned_ = -1; }

 private:
  void Plan(rt::Vec3 from, rt::Vec3 goal, double now);

  std::vector<rt::Vec3> corners_;
  rt::Vec3 goal_{};
  double planned_ = -1;
  // Held up: the lion barely moved for a while though it was walking.
  rt::Vec3 lastCheck_{};
  double checkedAt_ = -1;
  double sidestepUntil_ = -1;
  float sidestepSign_ = 1;
};

}  // namespace sim
