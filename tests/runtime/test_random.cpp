/*
 * Checks the seeded generator rt::Rng and the shared rt::Random stream. Fixed seeds make the draws
 * repeatable, so tests compare exact values where a sequence matters and otherwise draw thousands
 * of numbers to check bounds and coverage. Integer ranges leave out their maximum, while the float
 * checks accept both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "random/Random.h"

namespace {

TEST(Random, MatchesTheReferenceGeneratorOutput) {
  // Published first outputs of PCG32 seeded with state 42, sequence 54.
  rt::Rng rng(42, 54);
  const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                    0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (std::uint32_t e : expected) EXPECT_EQ(rng.NextU32(), e);
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
  rt::Rng a(7);
  rt::Rng b(7);
  rt::Rng other(8);
  std::vector<float> first;
  int differing = 0;
  for (int i = 0; i < 100; ++i) {
    const float va = a.Range(-5.0f, 5.0f);
    EXPECT_EQ(va, b.Range(-5.0f, 5.0f));
    differing += va != other.Range(-5.0f, 5.0f);
    first.push_back(va);
  }
  // Two streams may still agree on a draw by chance, so a few equal values out of 100 are allowed.
  EXPECT_GT(differing, 90);
  a.Seed(7);
  for (float v : first) EXPECT_EQ(a.Range(-5.0f, 5.0f), v);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
  rt::Rng rng(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // Five values over 2000 draws is about 400 each, so a value that never came up points to the
  // range, not to bad luck.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

  struct Empty {
    int min, max;
  };
  // With no value to choose from, Range gives back min: {0, -10} yields 0.
  for (const Empty& c : {Empty{5, 5}, Empty{5, 4}, Empty{0, -10}}) EXPECT_EQ(rng.Range(c.min, c.max), c.min);
  // The widest span does not overflow.
  for (int i = 0; i < 100; ++i) (void)rng.Range(INT32_MIN, INT32_MAX);
}

TEST(Random, FloatRangesStayInsideTheirBounds) {
  rt::Rng rng(11);
  float lo = 1.0f;
  float hi = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float r = rng.Range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
  // Float bounds given in reverse may yield anything between them, whereas reversed int bounds
  // yield the first one.
  const float swapped = rng.Range(3.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 3.0f);
}

TEST(Random, GlobalStreamIsReproducibleFromItsSeed) {
  rt::Random::Seed(99);
  const int a = rt::Random::Range(0, 1000);
  const float b = rt::Random::Value();
  rt::Random::Seed(99);
  EXPECT_EQ(rt::Random::Range(0, 1000), a);
  EXPECT_EQ(rt::Random::Value(), b);
  rt::Random::Seed(1);
}

}  // namespace
