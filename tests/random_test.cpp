// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/random.h"

#include "scripted_random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Checks Random and Randomize against sources that tests control. Declaring a ScriptedRandom or
// ReplayedRandom is enough for Random to draw from it, so the object must stay in scope while a
// test draws.
class EmptyRangeTest : public ::testing::TestWithParam<int> {};

// Whatever the source gives, an empty or negative range draws 0, and the draw still
// counts: it is part of the order of draws.
TEST_P(EmptyRangeTest, GivesZeroAndStillDraws) {
  ScriptedRandom source({1234});
  EXPECT_EQ(Random(static_cast<std::int16_t>(GetParam())), 0);
  EXPECT_EQ(source.asked, std::vector<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Ranges, EmptyRangeTest, ::testing::Values(0, -1, -100, -32768));

TEST(RandomTest, StaysInRangeAndReachesEveryValue) {
  ReplayedRandom seeded(7);
  for (int n : {1, 2, 5, 8, 40, 32767}) {
    // Counts at most the first 40 values. For n = 40 each is expected about 100 times in 4000
    // draws; 32767 values could not all turn up, so there only the bounds are checked.
    std::vector<int> seen(std::min(n, 40), 0);
    for (int i = 0; i < 4000; ++i) {
      const int r = Random(static_cast<std::int16_t>(n));
      ASSERT_GE(r, 0) << n;
      ASSERT_LT(r, n) << n;
      if (r < int(seen.size())) ++seen[r];
    }
    if (n <= 40) {
      for (int v = 0; v < n; ++v) EXPECT_GT(seen[v], 0) << "value " << v << " of " << n;
    }
  }
}

TEST(RandomTest, IsRoughlyUniform) {
  ReplayedRandom seeded(99);
  std::array<int, 8> counts{};
  constexpr int kDraws = 80000;
  for (int i = 0; i < kDraws; ++i) ++counts[Random(8)];
  // Expects 10000 per value, give or take 1000, while chance alone spreads a count by about 94.
  for (int c : counts) EXPECT_NEAR(c, kDraws / 8, kDraws / 80);
}

std::vector<int> Draws(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(Random(1000));
  return out;
}

TEST(RandomTest, AFixedSeedReplaysThroughRandomize) {
  ReplayedRandom seeded(2024);
  Randomize();
  const std::vector<int> first = Draws(50);
  // Takes the source back to its seed; otherwise the next 50 draws would carry on the sequence.
  Randomize();
  EXPECT_EQ(Draws(50), first);
}

TEST(RandomTest, SeedsGiveDifferentRuns) {
  TUniformRandom a(1), b(2);
  std::vector<int> fromA, fromB;
  for (int i = 0; i < 20; ++i) {
    fromA.push_back(a.Next(1000));
    fromB.push_back(b.Next(1000));
  }
  EXPECT_NE(fromA, fromB);
}

}  // namespace
