/*
 * Steers a walker along the corners of a navigation mesh path, one direction per call. Heading
 * asks Plan for fresh corners once a second or when the goal jumps, checks for lack of progress,
 * drops corners already reached and points at the next one.
 */
#include "autoplay/PathFollower.h"

#include <cmath>

#include "nav/NavMesh.h"

namespace sim {
namespace {

constexpr float kCornerReach = 1.5f;
constexpr double kReplanEvery = 1.0;  // seconds
constexpr float kGoalMoved = 2.0f;
constexpr double kStuckWindow = 1.5;
constexpr float kStuckDistance = 0.6f;
constexpr double kSidestep = 0.8;

float Flat(rt::Vec3 a, rt::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

rt::Vec3 Dir(rt::Vec3 from, rt::Vec3 to) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float len = std::hypot(dx, dz);
  if (len < 1e-4f) return {};
  return {dx / len, 0, dz / len};
}

}  // namespace

void PathFollower::Plan(rt::Vec3 from, rt::Vec3 goal, double now) {
  goal_ = goal;
  planned_ = now;
  corners_.clear();
  rt::Vec3 a = from, b = goal;
  rt::NavMesh::SamplePosition(from, 4.0f, a);
  rt::NavMesh::SamplePosition(goal, 6.0f, b);
  // Without a path the walk is a straight line. The list is never left empty, which Heading needs
  // for front() and back().
  if (!rt::NavMesh::CalculatePath(a, b, corners_) || corners_.empty()) corners_ = {goal};
  // The mesh ends where the goal stands (an animal's body, a marker): finish at the goal itself.
  corners_.back() = goal;
}

rt::Vec3 PathFollower::Heading(rt::Vec3 from, rt::Vec3 goal, double now) {
  if (planned_ < 0 || now - planned_ >= kReplanEvery || Flat(goal, goal_) > kGoalMoved) Plan(from, goal, now);
  else corners_.back() = goal;

  if (checkedAt_ < 0 || now - checkedAt_ >= kStuckWindow) {
    if (checkedAt_ >= 0 && Flat(from, lastCheck_) < kStuckDistance && Flat(from, goal) > 3.0f) {
      sidestepUntil_ = now + kSidestep;
      // Flipping the sign makes the next attempt go round the other side.
      sidestepSign_ = -sidestepSign_;
      planned_ = -1;
    }
    lastCheck_ = from;
    checkedAt_ = now;
  }

  while (corners_.size() > 1 && Flat(from, corners_.front()) < kCornerReach) corners_.erase(corners_.begin());
  const rt::Vec3 ahead = Dir(from, corners_.front());
  if (now < sidestepUntil_) {
    // Held up by a trunk or a body: slide round it.
    const rt::Vec3 side{-ahead.z * sidestepSign_, 0, ahead.x * sidestepSign_};
    // With ahead (0,0,1) and sign 1 the blend (-1,0,0.3) becomes about (-0.96,0,0.29).
    return Dir({}, {side.x + ahead.x * 0.3f, 0, side.z + ahead.z * 0.3f});
  }
  return ahead;
}

}  // namespace sim
