// Footprints on the ground: bodies as wide as they are, along their length;
// the gap between two is negative exactly when they overlap.
#include <gtest/gtest.h>

#include "wildlife/BodySpacing.h"

namespace game {
namespace {

using rt::Vec3;

TEST(BodySpacing, FootprintGapsMeasureSurfaceToSurface) {
  const Vec3 lion{2.3f, 1.2f, 0.9f}, zebra{2.2f, 1.5f, 0.6f};
  const Vec3 north{0, 0, 1}, east{1, 0, 0};
  struct Case {
    const char* what;
    Vec3 at, facing;
    float gap;  // expected
  };
  // The lion at the origin facing north: its footprint spans z -0.966..0.966
  // (0.42 of its length each way), 0.45 wide each side.
  const Case cases[] = {
      {"head to head, touching", {0, 0, 0.966f + 0.924f}, north, 0.0f},
      {"head to head, a metre apart", {0, 0, 0.966f + 0.924f + 1}, north, 1.0f},
      {"side by side, overlapping", {0.6f, 0, 0}, north, 0.6f - 0.45f - 0.3f},
      {"across its path", {0, 0, 1.2f}, east, 1.2f - 0.966f - 0.3f},
      {"far behind", {0, 0, -5}, north, 5 - 0.966f - 0.924f},
  };
  const Footprint l = FootprintOf({0, 0, 0}, north, lion);
  for (const Case& c : cases) {
    Vec3 push;
    const float gap = FootprintGap(FootprintOf(c.at, c.facing, zebra), l, push);
    EXPECT_NEAR(gap, c.gap, 1e-3f) << c.what;
    EXPECT_NEAR(push.Length(), 1.0f, 1e-4f) << c.what;
  }
  // One inside the other, centred: still a way out, sideways.
  Vec3 push;
  EXPECT_LT(FootprintGap(FootprintOf({0, 0, 0}, north, zebra), l, push), -0.7f);
  EXPECT_NEAR(push.y, 0.0f, 1e-6f);
  EXPECT_NEAR(push.Length(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
