// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/saver_start.h"

#include "platform/controls.h"
#include "scripted_random.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The expected count is 500 with more stars or 250 without, times the client's area over the
// screen's, rounded half to even and capped at 500. A 320 by 240 client on a 640 by 480 screen has
// a quarter of the area: 125 or, from 62.5, 62.
struct StarCountCase {
  bool useMoreStars;
  int clientWidth, clientHeight, screenWidth, screenHeight;
  int expected;
};

class StarCountTest : public ::testing::TestWithParam<StarCountCase> {};

TEST_P(StarCountTest, ScalesByTheShareOfTheScreen) {
  const StarCountCase& c = GetParam();
  EXPECT_EQ(
      ScaledStarCount(c.useMoreStars, c.clientWidth, c.clientHeight, c.screenWidth, c.screenHeight),
      c.expected);
}

// The shares 1/500 and 3/500 of 250 give 0.5 and 1.5, which must become 0 and 2; rounding halves
// always up or always down would fail one of them. In the last case 500 times the client's area is
// about 16.6 billion, more than a 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(
    Areas, StarCountTest,
    ::testing::Values(StarCountCase{true, 1920, 1080, 1920, 1080, 500},
                      StarCountCase{false, 1920, 1080, 1920, 1080, 250},
                      StarCountCase{true, 320, 240, 640, 480, 125},
                      StarCountCase{false, 320, 240, 640, 480, 62},  // 62.5: halves to even
                      StarCountCase{false, 1000, 1, 1000, 500, 0},   // 0.5
                      StarCountCase{false, 3000, 1, 1000, 500, 2},   // 1.5
                      StarCountCase{true, 20, 20, 640, 480, 1},      // 0.65
                      StarCountCase{false, 10, 10, 640, 480, 0},     // a tiny window
                      StarCountCase{false, 1280, 960, 640, 480, 500},
                      StarCountCase{true, 1280, 960, 640, 480, 500},  // never past the records
                      StarCountCase{true, 7680, 4320, 3840, 2160, 500}));

struct ClientSideCase {
  int pictureSide;
  int minimum;
  bool minimumStillShort;  // rounded down below 1.25 times the picture
};

class MinimumClientSideTest : public ::testing::TestWithParam<ClientSideCase> {};

// A client exactly at the rounded minimum can still be below 1.25 times the picture:
// then every resize sets the same size again, which changes nothing.
TEST_P(MinimumClientSideTest, IsAQuarterMoreRoundedHalfToEven) {
  const ClientSideCase& c = GetParam();
  EXPECT_EQ(MinimumClientSide(c.pictureSide), c.minimum);
  // Rounding moves the minimum by at most a half, so one pixel less is too small and one more is
  // enough for every picture; only the minimum itself can go either way.
  EXPECT_TRUE(ClientTooSmallFor(c.minimum - 1, c.pictureSide));
  EXPECT_FALSE(ClientTooSmallFor(c.minimum + 1, c.pictureSide));
  EXPECT_EQ(ClientTooSmallFor(c.minimum, c.pictureSide), c.minimumStillShort);
}

// 2 and 6 both end in a half, 2.5 and 7.5, and go to the even neighbours 2 and 8. 48 gives exactly
// 60, which shows that a client equal to 1.25 times the picture is not too small.
INSTANTIATE_TEST_SUITE_P(Pictures, MinimumClientSideTest,
                         ::testing::Values(ClientSideCase{130, 162, true},  // 162.5
                                           ClientSideCase{325, 406, true},  // 406.25
                                           ClientSideCase{185, 231, true},  // 231.25
                                           ClientSideCase{75, 94, false},   // 93.75
                                           ClientSideCase{2, 2, true},      // 2.5
                                           ClientSideCase{6, 8, false},     // 7.5
                                           ClientSideCase{48, 60, false}));

// The animation's tick in milliseconds, halved by integer division with "Move Faster".
TEST(TimerIntervalTest, IsEightyOrFortyWhenFast) {
  EXPECT_EQ(TimerInterval(false), 80);
  EXPECT_EQ(TimerInterval(true), 40);
}

// All eight possible draws are tried, each with a fresh source, so the check on asked also shows
// that one speed costs exactly one draw.
TEST(RandomSpeedTest, IsTwoOnlyForAZeroOfEight) {
  for (int draw = 0; draw < 8; ++draw) {
    ScriptedRandom source({draw});
    EXPECT_EQ(RandomSpeed(), draw == 0 ? 2 : 1) << draw;
    EXPECT_EQ(source.asked, std::vector<int>{8});
  }
}

// The range asked for is client minus picture: 800 - 325 = 475, so draws run from 0 to 474 and the
// picture's far edge stays inside the client. With no room the range is 0 or negative, yet the
// draw is still made. In the last case it yields 9, which is dropped for a start at 0.
struct StartCase {
  int client, picture;
  int draw;
  int expected;
  int asked;
};

class RandomStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(RandomStartTest, PlacesThePictureWhereItFits) {
  const StartCase& c = GetParam();
  ScriptedRandom source({c.draw});
  EXPECT_EQ(RandomStart(c.client, c.picture), c.expected);
  EXPECT_EQ(source.asked, std::vector<int>{c.asked});
}

INSTANTIATE_TEST_SUITE_P(Sides, RandomStartTest,
                         ::testing::Values(StartCase{800, 325, 474, 474, 475},
                                           StartCase{800, 325, 0, 0, 475},
                                           StartCase{325, 325, 0, 0, 0},      // exactly as wide
                                           StartCase{300, 325, 9, 0, -25}));  // too narrow

// A 0 flips the sign that is there rather than making it negative, so -1 becomes 1; a 1 leaves the
// value alone.
TEST(RandomDirectionTest, TurnsRoundOnAZeroOfTwo) {
  ScriptedRandom source({0, 1, 0});
  EXPECT_EQ(RandomDirection(2), -2);
  EXPECT_EQ(RandomDirection(1), 1);
  EXPECT_EQ(RandomDirection(-1), 1);
  EXPECT_EQ(source.asked, (std::vector<int>{2, 2, 2}));
}

// AutoSize goes on before the picture is set, so that the box follows the picture's size.
TImage EarthWith(const TBitmap& picture) {
  TImage earth(0, 0, 48, 75);
  earth.AutoSize = true;
  earth.SetBitmap(picture);
  return earth;
}

struct CutCase {
  int w, h;
};

class CutPictureTest : public ::testing::TestWithParam<CutCase> {};

// The box's border is outline or outside the disc everywhere, so it all turns black;
// the middle keeps its colour, and so does the row just under the top outline.
TEST_P(CutPictureTest, KeepsOnlyTheDiscInsideItsOutline) {
  const auto [w, h] = GetParam();
  const TBitmap original = Stripes(w, h);
  TImage earth = EarthWith(original);
  CutPictureToCircle(earth);
  const TBitmap& cut = earth.Picture().Bitmap;
  // A wrong size ends the test here, before the loops read pixels by w and h.
  ASSERT_EQ(cut.Width(), w);
  ASSERT_EQ(cut.Height(), h);
  for (int x = 0; x < w; ++x) {
    EXPECT_EQ(cut.Pixel(x, 0), clBlack) << x;
    EXPECT_EQ(cut.Pixel(x, h - 1), clBlack) << x;
  }
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(cut.Pixel(0, y), clBlack) << y;
    EXPECT_EQ(cut.Pixel(w - 1, y), clBlack) << y;
  }
  EXPECT_EQ(cut.Pixel(w / 2, h / 2), original.Pixel(w / 2, h / 2));
  EXPECT_EQ(cut.Pixel(w / 2, 1), original.Pixel(w / 2, 1));
  EXPECT_EQ(cut.Pixel(1, h / 2), original.Pixel(1, h / 2));
  // The corners' diagonal lies outside the disc.
  EXPECT_EQ(cut.Pixel(w / 8, h / 8), clBlack);
  // An eighth in from both sides is three quarters of the way from the centre to each edge, and
  // 0.75 squared twice is 1.125, more than the 1 of the disc's rim.
  EXPECT_EQ(cut.Pixel(w - 1 - w / 8, h - 1 - h / 8), clBlack);
  // Every pixel is kept as it was or black.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const TColor c = cut.Pixel(x, y);
      // An assert, so a bad cut reports its first wrong pixel and stops instead of listing
      // thousands.
      ASSERT_TRUE(c == clBlack || c == original.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_P(CutPictureTest, CuttingAgainChangesNothing) {
  const auto [w, h] = GetParam();
  TImage earth = EarthWith(Stripes(w, h));
  CutPictureToCircle(earth);
  const std::vector<TColor> once = Pixels(earth.Picture().Bitmap);
  CutPictureToCircle(earth);
  EXPECT_EQ(Pixels(earth.Picture().Bitmap), once);
}

// Were the pixels shared between the image and the bitmap given to it, the cut would reach the
// source. The last check makes sure that the cut did change something.
TEST_P(CutPictureTest, LeavesTheSourcePictureWhole) {
  const auto [w, h] = GetParam();
  const TBitmap source = Stripes(w, h);
  const std::vector<TColor> before = Pixels(source);
  TImage earth = EarthWith(source);
  CutPictureToCircle(earth);
  EXPECT_EQ(Pixels(source), before);
  EXPECT_NE(Pixels(earth.Picture().Bitmap), before);
}

// Wide, square, tall and very small pictures, with odd and even sides, since the disc's middle
// falls on a pixel or between two.
INSTANTIATE_TEST_SUITE_P(Sizes, CutPictureTest,
                         ::testing::Values(CutCase{325, 185}, CutCase{40, 40}, CutCase{21, 64},
                                           CutCase{9, 7}));

// Solid white makes every kept pixel countable. The mirror and the diagonal swap checked for each
// pixel together imply the top-to-bottom symmetry too. The expected area is about 660.5, so counts
// from 601 to 720 pass.
TEST(CutPictureTest, DiscOfASquareIsSymmetric) {
  TBitmap white;
  white.SetWidth(31);
  white.SetHeight(31);
  white.Canvas().Brush.Color = clWhite;
  white.Canvas().FillRect(Rect(0, 0, 31, 31));
  TImage earth = EarthWith(white);
  CutPictureToCircle(earth);
  const TBitmap& cut = earth.Picture().Bitmap;
  int kept = 0;
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 31; ++x) {
      EXPECT_EQ(cut.Pixel(x, y), cut.Pixel(30 - x, y));
      EXPECT_EQ(cut.Pixel(x, y), cut.Pixel(y, x));
      if (cut.Pixel(x, y) == clWhite) ++kept;
    }
  }
  // Roughly the area of a disc 29 across, the outline taken off.
  EXPECT_NEAR(kept, 3.14159 * 14.5 * 14.5, 60);
}

}  // namespace
