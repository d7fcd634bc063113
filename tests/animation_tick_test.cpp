// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/animation_tick.h"

#include "scripted_random.h"
#include "setup/picture_set.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Checks the pieces of an animation tick one by one, without a form: the bounce, the frame
// rectangle, the scene-change countdown, the picture index and the black frame bitmap. The
// table-driven suites set each row's inputs beside results worked out by hand, and one test body
// runs every row. The bounce and the countdown change their arguments in place, so those bodies
// copy the row into 16-bit locals and check both the returned flag and what the locals hold
// afterwards.
struct BounceCase {
  const char* name;
  int pos;  // after this tick's step
  int pictureSide, clientSide;
  // In these rows a draw of 0 gives speed 2 and the other draws give speed 1; the sign comes from
  // the edge, not from the draw.
  int draw;  // the speed's Random(8)
  // expectedDelta counts only where bounced is true; otherwise the test wants the starting delta
  // of 1 back.
  int expectedPos, expectedDelta;
  bool bounced;
};

class BounceTest : public ::testing::TestWithParam<BounceCase> {};

TEST_P(BounceTest, TurnsAtTheEdges) {
  const BounceCase& c = GetParam();
  // Must stand before the call: BounceOffEdges is handed no random source, and asked records the
  // bounds it draws with.
  ScriptedRandom source({c.draw});
  std::int16_t pos = static_cast<std::int16_t>(c.pos);
  std::int16_t delta = 1;
  EXPECT_EQ(BounceOffEdges(pos, delta, c.pictureSide, c.clientSide), c.bounced);
  EXPECT_EQ(pos, c.expectedPos);
  EXPECT_EQ(delta, c.bounced ? c.expectedDelta : 1);
  // One speed drawn per bounce; a tick tests only one of the two edges.
  EXPECT_EQ(source.asked, c.bounced ? std::vector<int>{8} : std::vector<int>{});
}

// The far edge is crossed when pos + pictureSide exceeds clientSide: 51 + 50 = 101 is past 100 and
// lands at 100 - 50 = 50, while 50 + 50 = 100 is still inside. At the near edge only a negative
// pos bounces. A picture of 120 can cross both at once, and then the near edge wins: -5 goes to 1,
// but 2 goes to 100 - 120 = -20.
INSTANTIATE_TEST_SUITE_P(
    Edges, BounceTest,
    ::testing::Values(BounceCase{"TopLandsOneInside", -1, 50, 100, 3, 1, 1, true},
                      BounceCase{"TopLandsTwoInside", -2, 50, 100, 0, 2, 2, true},
                      BounceCase{"TopAtZeroIsInside", 0, 50, 100, 0, 0, 1, false},
                      BounceCase{"BottomLandsFlush", 51, 50, 100, 5, 50, -1, true},
                      BounceCase{"BottomFastLandsFlush", 52, 50, 100, 0, 50, -2, true},
                      BounceCase{"FlushWithBottomIsInside", 50, 50, 100, 0, 50, 1, false},
                      BounceCase{"AsHighAsTheClient", 1, 100, 100, 1, 0, -1, true},
                      BounceCase{"HigherThanClientFromAbove", -5, 120, 100, 1, 1, 1, true},
                      BounceCase{"HigherThanClientFromBelow", 2, 120, 100, 1, -20, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EveryTickCase {
  int pictureSide, clientSide;
};

class EveryTickBounceTest : public ::testing::TestWithParam<EveryTickCase> {};

// The picture never fits, so every move leaves the area: one tick lands at the top
// rule's 1 or 2, the next at the bottom rule's CH - H.
TEST_P(EveryTickBounceTest, AlternatesBetweenTheEdges) {
  const auto [picture, client] = GetParam();
  ReplayedRandom seeded(5);
  std::int16_t pos = 0;
  std::int16_t delta = 1;
  // With 120 on 100, tick 0 moves pos from 0 to 1, which passes the far edge and lands at -20;
  // tick 1 moves it to -21 or -22, which is negative and lands at 1 or 2. The start at 0 moving
  // forward is what makes the even ticks the far-edge ones.
  for (int tick = 0; tick < 20; ++tick) {
    pos += delta;
    ASSERT_TRUE(BounceOffEdges(pos, delta, picture, client)) << tick;
    if (tick % 2 == 0) {
      EXPECT_EQ(pos, client - picture) << tick;
      EXPECT_LT(delta, 0);
    } else {
      EXPECT_TRUE(pos == 1 || pos == 2) << tick;
      // The near edge uses one draw for both the landing place and the new speed.
      EXPECT_EQ(pos, delta);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryTickBounceTest,
                         ::testing::Values(EveryTickCase{100, 100}, EveryTickCase{120, 100},
                                           EveryTickCase{185, 150}));

struct FrameCase {
  int oldX, oldY, newX, newY, w, h;
  TFrameRect expected;
};

class FrameRectTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameRectTest, CoversBothPlacesWithTheMargin) {
  const FrameCase& c = GetParam();
  const TFrameRect r = FrameRectFor(c.oldX, c.oldY, c.newX, c.newY, c.w, c.h);
  EXPECT_EQ(r.Left, c.expected.Left);
  EXPECT_EQ(r.Top, c.expected.Top);
  EXPECT_EQ(r.Right, c.expected.Right);
  EXPECT_EQ(r.Bottom, c.expected.Bottom);
  // 8 free pixels left and above, 9 right and below, both ends inclusive.
  EXPECT_EQ(r.Width(), std::abs(c.newX - c.oldX) + c.w + 17);
  EXPECT_EQ(r.Height(), std::abs(c.newY - c.oldY) + c.h + 17);
}

// The first two rows are one move in both directions and must give the same rectangle: left is
// min(10, 12) - 8 = 2, right is max(10, 12) + 50 + 8 = 70, and the inclusive width is 69 = 2 + 50
// + 17. The third row shows that negative edges are kept, not clipped to 0.
INSTANTIATE_TEST_SUITE_P(
    Moves, FrameRectTest,
    ::testing::Values(FrameCase{10, 20, 12, 18, 50, 40, {2, 10, 70, 68}},
                      FrameCase{12, 18, 10, 20, 50, 40, {2, 10, 70, 68}},
                      FrameCase{0, 0, 1, 2, 325, 185, {-8, -8, 334, 195}},
                      FrameCase{1595, 895, 1595, 895, 325, 185, {1587, 887, 1928, 1088}}));

struct CountdownCase {
  int before;
  bool bounced;
  bool sceneChange;
  int after;  // before the scene change sets it anew
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, FollowsTheTable) {
  const CountdownCase& c = GetParam();
  std::int16_t countdown = static_cast<std::int16_t>(c.before);
  EXPECT_EQ(CountDownToSceneChange(countdown, c.bounced), c.sceneChange);
  EXPECT_EQ(countdown, c.after);
}

// A count of 0 asks for the scene change with or without a bounce and stays 0, leaving the reset
// to the caller. The bounce that takes 1 down to 0 does not ask for it yet; the next call does.
INSTANTIATE_TEST_SUITE_P(
    Values, CountdownTest,
    ::testing::Values(CountdownCase{0, false, true, 0}, CountdownCase{0, true, true, 0},
                      CountdownCase{1, false, false, 1}, CountdownCase{1, true, false, 0},
                      CountdownCase{2, false, false, 2}, CountdownCase{2, true, false, 1}));

TEST(CycleIndexTest, RunsThroughEveryPictureAndRoundAgain) {
  std::int16_t index = 1;
  std::vector<int> seen;
  // Two calls more than there are pictures: starting from 1, the last three results are 1, 2 and
  // 3, past the wrap.
  for (int i = 0; i < kPictureCount + 2; ++i) {
    seen.push_back(index = NextCycleIndex(index, kPictureCount));
  }
  std::vector<int> expected;
  for (int n = 2; n <= kPictureCount; ++n) expected.push_back(n);
  expected.insert(expected.end(), {1, 2, 3});
  EXPECT_EQ(seen, expected);
}

TEST(FrameBitmapTest, IsTheFrameRectsSizeAllBlack) {
  // Both ends belong to the frame, so the width is 336 + 8 + 1 = 345 and the height 294 - 100 + 1
  // = 195.
  const TFrameRect frame{-8, 100, 336, 294};
  TBitmap bitmap;
  MakeBlackFrame(bitmap, frame);
  // The size checks end the test on failure; an empty bitmap would otherwise pass the loops with
  // no pixel compared.
  ASSERT_EQ(bitmap.Width(), 345);
  ASSERT_EQ(bitmap.Height(), 195);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) ASSERT_EQ(bitmap.Pixel(x, y), clBlack);
  }
}

}  // namespace
