// Random ranges, seeding and rounding.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundAndCoverTheRest) {
  // The seed is fixed, so the 2000 draws are the same on each run and the test cannot fail by
  // chance.
  engine::Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty range gives its lower bound, and a range of one value gives that value.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(4, 5), 4);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  engine::Random r(9);
  // Start on the wrong sides of the range, so the first draw replaces both.
  float lo = 10, hi = -10;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -0.99f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(123), b(123), c(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int va = a.Range(0, 1000000);
    EXPECT_EQ(va, b.Range(0, 1000000));
    // Two seeds may agree on a single draw, so one difference among the hundred is enough.
    differs |= va != c.Range(0, 1000000);
  }
  EXPECT_TRUE(differs);
  // Seeding again restarts a generator that has already been drawn from.
  a.Seed(5);
  b.Seed(5);
  EXPECT_EQ(a.Value(), b.Value());
}

TEST(Rounding, HalfToEven) {
  struct Case {
    double in;
    int out;
  };
  // Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.4999 and
  // 2.5001 go to the nearest integer.
  for (auto c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2},
                 Case{-2.5, -2}, Case{2.4999, 2}, Case{2.5001, 3}, Case{-2.6, -3}, Case{7.0, 7}}) {
    EXPECT_EQ(engine::RoundToInt(c.in), c.out) << c.in;
  }
  EXPECT_EQ(engine::RoundToInt(2.5f), 2);
  // Too large for an int, so the result stops at the greatest one.
  EXPECT_EQ(engine::RoundToInt(1e12), 2147483647);
}

}  // namespace
