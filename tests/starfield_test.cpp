// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/starfield.h"

#include "scripted_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how stars are generated, twinkled on the client surface and drawn into a frame bitmap
// around a picture. The functions under test take no random source as an argument, so each test
// that depends on chance constructs its ScriptedRandom before the call, then compares the recorded
// ranges in asked with the draws it expects. Those ranges pin the order and number of draws, so an
// extra or reordered draw fails even if the stars look right. Painting is judged by reading bitmap
// pixels back. The parameterized suites put their cases on both sides of a boundary, and stars are
// either generated or built directly by StarAt.
struct ColorCase {
  bool useColors;
  int draw;
  TColor expected;
};

class PickStarColorTest : public ::testing::TestWithParam<ColorCase> {};

// The cases sit at the edges of each band of draws. With colours, 0 to 10 is silver, 11 to 30
// white, 31 red, 32 to 37 yellow, 38 lime and 39 teal; without, 0 is white and 1 silver.
TEST_P(PickStarColorTest, MapsTheDrawToItsColour) {
  const ColorCase& c = GetParam();
  ScriptedRandom source({c.draw});
  EXPECT_EQ(PickStarColor(c.useColors), c.expected);
  // The braces make a vector of one element, 40 or 2, so this also proves that a colour costs
  // exactly one draw.
  EXPECT_EQ(source.asked, std::vector<int>{c.useColors ? 40 : 2});
}

INSTANTIATE_TEST_SUITE_P(
    Draws, PickStarColorTest,
    ::testing::Values(ColorCase{false, 0, clWhite}, ColorCase{false, 1, clSilver},
                      ColorCase{true, 0, clSilver}, ColorCase{true, 10, clSilver},
                      ColorCase{true, 11, clWhite}, ColorCase{true, 30, clWhite},
                      ColorCase{true, 31, clRed}, ColorCase{true, 32, clYellow},
                      ColorCase{true, 37, clYellow}, ColorCase{true, 38, clLime},
                      ColorCase{true, 39, clTeal}));

// The empty braces zero every record, which lets a test tell a record that was written from one
// that was left alone.
TStars ZeroStars() {
  TStars stars{};
  return stars;
}

TEST(GenerateStarsTest, DrawsPlaceSizeAndColourInOrder) {
  // Star 1: at (5, 7), a speck (40 gives 1, then 2 gives 0: size 1), silver.
  // Star 2: at (9, 3), a big one (40 gives 0, then 5 gives 4: size 7), teal.
  ScriptedRandom source({5, 7, 1, 0, 0, 9, 3, 0, 4, 39});
  TStars stars = ZeroStars();
  GenerateStars(stars, 2, 640, 480, true);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(source.asked, (std::vector<int>{640, 480, 40, 2, 40, 640, 480, 40, 5, 40}));
  const TStar& a = stars[0];
  EXPECT_EQ(a.Left, 5);
  EXPECT_EQ(a.Top, 7);
  EXPECT_EQ(a.Right, 6);
  EXPECT_EQ(a.Bottom, 8);
  EXPECT_EQ(a.CenterX, 5.5);
  EXPECT_EQ(a.CenterY, 7.5);
  EXPECT_EQ(a.Radius, 1.0);
  EXPECT_EQ(a.Color, clSilver);
  const TStar& b = stars[1];
  EXPECT_EQ(b.Right, 16);
  EXPECT_EQ(b.Bottom, 10);
  EXPECT_EQ(b.CenterX, 12.5);
  EXPECT_EQ(b.CenterY, 6.5);
  // The radius is half of size plus one, here (7 + 1) / 2, so it reaches half a pixel beyond the
  // box's own half width of 3.5.
  EXPECT_EQ(b.Radius, 4.0);
  EXPECT_EQ(b.Color, clTeal);
  EXPECT_EQ(stars[2].Right, 0);  // past the count nothing is touched
}

TEST(GenerateStarsTest, SizesRunFromOneToSeven) {
  for (int size = 1; size <= 7; ++size) {
    // The third value picks the kind of star: 1 makes a speck of size 1 or 2, 0 a big one of size
    // 3 to 7. The fourth is the offset within that kind, so size 7 needs 0 and then 4.
    const std::vector<int> script =
        size <= 2 ? std::vector<int>{0, 0, 1, size - 1, 0} : std::vector<int>{0, 0, 0, size - 3, 0};
    ScriptedRandom source(script);
    TStars stars = ZeroStars();
    GenerateStars(stars, 1, 100, 100, false);
    EXPECT_EQ(stars[0].Right - stars[0].Left, size);
    EXPECT_EQ(stars[0].Bottom - stars[0].Top, size);
    EXPECT_EQ(stars[0].Radius, (size + 1) / 2.0);
  }
}

struct CountCase {
  int starCount;
  int starsMade;
};

class GenerateCountTest : public ::testing::TestWithParam<CountCase> {};

// Every star costs five draws here (a speck, plain colours); no count reaches past the
// 500 records.
TEST_P(GenerateCountTest, MakesAtMostTheRecords) {
  const CountCase& c = GetParam();
  // Parentheses, not braces: 5000 values of 1. The largest case uses 5 * 500 = 2500 of them, so
  // the script outlasts even a full set of records.
  ScriptedRandom source(std::vector<int>(5000, 1));
  TStars stars = ZeroStars();
  GenerateStars(stars, c.starCount, 300, 200, false);
  // A negative count must cost no draws, and 2000 must stop at 500 stars.
  EXPECT_EQ(source.asked.size(), std::size_t(5 * c.starsMade));
}

INSTANTIATE_TEST_SUITE_P(Counts, GenerateCountTest,
                         ::testing::Values(CountCase{0, 0}, CountCase{-3, 0}, CountCase{1, 1},
                                           CountCase{500, 500}, CountCase{2000, 500}));

TEST(GenerateStarsTest, AnEmptyClientPutsStarsAtZero) {
  // The script offers 50 and 60 for the place, yet a client of no width or height must still give
  // 0 for both.
  ScriptedRandom source({50, 60});
  TStars stars = ZeroStars();
  GenerateStars(stars, 1, 0, 0, false);
  EXPECT_EQ(stars[0].Left, 0);
  EXPECT_EQ(stars[0].Top, 0);
}

// Builds a record with the same geometry GenerateStars is expected to give. Size 2 at (121, 109)
// has Right 123, Bottom 111, centre (122, 110) and radius 1.5.
TStar StarAt(int left, int top, int size, TColor color = clWhite) {
  const auto l = static_cast<std::int16_t>(left);
  const auto t = static_cast<std::int16_t>(top);
  const auto r = static_cast<std::int16_t>(left + size);
  const auto b = static_cast<std::int16_t>(top + size);
  return {l, t, r, b, (l + r) / 2.0, (t + b) / 2.0, (size + 1) / 2.0, color};
}

// All four bounds belong to the frame, so it is 101 by 51 pixels: a star whose Left is 200 still
// lights the bitmap's column 100.
constexpr TFrameRect kFrame{100, 100, 200, 150};

struct PlaceCase {
  // Ends up in the generated test's name, so it must be unique within its table and made of
  // letters and digits.
  const char* name;
  int left, top, size;
  // Here the star's Right and Bottom count as part of it. At Left 98 with size 2, Right is 100 and
  // meets the frame's Left, although the star's last pixel column is 99.
  bool touchesFrame;
  bool pixelsInFrame;  // boxes exclude their right and bottom edges
};

// Just inside and just outside each side of kFrame, bounds included.
const PlaceCase kPlaces[] = {
    {"RightOnFrameLeft", 98, 120, 2, true, false},
    {"RightLeftOfFrame", 97, 120, 2, false, false},
    {"LeftOnFrameRight", 200, 120, 2, true, true},
    {"LeftRightOfFrame", 201, 120, 2, false, false},
    {"BottomOnFrameTop", 150, 93, 7, true, false},
    {"BottomAboveFrame", 150, 92, 7, false, false},
    {"TopOnFrameBottom", 150, 150, 1, true, true},
    {"TopBelowFrame", 150, 151, 1, false, false},
    {"Inside", 150, 120, 3, true, true},
    {"OutsideCorner", 90, 90, 5, false, false},
    {"OnTheFramesCorner", 199, 149, 1, true, true},
    {"FarAway", 600, 400, 2, false, false},
    {"PartlyOverTheLeft", 97, 130, 5, true, true},
    {"OffTheClient", -50, -50, 1, false, false},
};

class StarPlaceTest : public ::testing::TestWithParam<PlaceCase> {
 protected:
  void SetUp() override {
    // Large enough to hold the farthest star, at (600, 400), so its pixel can be read back.
    surface_.SetWidth(700);
    surface_.SetHeight(500);
    frameBitmap_.SetWidth(kFrame.Width());
    frameBitmap_.SetHeight(kFrame.Height());
    stars_ = ZeroStars();
    const PlaceCase& c = GetParam();
    stars_[0] = StarAt(c.left, c.top, c.size);
  }
  TBitmap surface_;
  TBitmap frameBitmap_;
  TStars stars_;
};

// One pick of 10 stars, of star 1, which takes silver when it twinkles.
TEST_P(StarPlaceTest, TwinklesOnlyWhollyOutsideTheFrame) {
  const PlaceCase& c = GetParam();
  // In order: one pick, record 0, and colour 1, which is silver without colours.
  ScriptedRandom source({1, 0, 1});
  TwinkleStars(stars_, 10, kFrame, surface_.Canvas(), false);
  const bool twinkled = !c.touchesFrame;
  EXPECT_EQ(stars_[0].Color, twinkled ? clSilver : clWhite);
  // A star that touches the frame uses up its pick but asks for no colour, so the frame must be
  // tested before the colour is drawn.
  const std::vector<int> expected = twinkled ? std::vector<int>{1, 10, 2} : std::vector<int>{1, 10};
  EXPECT_EQ(source.asked, expected);
  // The star at (-50, -50) has no pixel on the surface to read.
  if (c.left >= 0 && c.top >= 0) {
    EXPECT_EQ(surface_.Pixel(c.left + c.size / 2, c.top + c.size / 2),
              twinkled ? clSilver : clBlack);
  }
}

TEST_P(StarPlaceTest, DrawsIntoTheFrameOnlyWhatTouchesIt) {
  const PlaceCase& c = GetParam();
  // The picture's circle is centred on (1010, 1010) with radius 10, far from every case, so only
  // the frame can keep a star out.
  DrawFrameStars(stars_, 1, frameBitmap_, kFrame, PictureCircle(1000, 1000, 20, 20), false);
  int lit = 0;
  for (int y = 0; y < frameBitmap_.Height(); ++y) {
    for (int x = 0; x < frameBitmap_.Width(); ++x) {
      if (frameBitmap_.Pixel(x, y) == clBlack) continue;
      ++lit;
      // Shifted into the frame: client (Left, Top) is the frame's (0, 0).
      const int cx = x + kFrame.Left;
      const int cy = y + kFrame.Top;
      EXPECT_TRUE(cx >= c.left && cx < c.left + c.size && cy >= c.top && cy < c.top + c.size)
          << cx << "," << cy;
    }
  }
  // Without this count, a bitmap left black would pass the loop above. Stars that merely touch the
  // left or top bound are expected to light nothing.
  EXPECT_EQ(lit > 0, c.pixelsInFrame);
}

INSTANTIATE_TEST_SUITE_P(Places, StarPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

struct PickCountCase {
  int starCount;
  int range;  // of the number of picks
};

class TwinkleCountTest : public ::testing::TestWithParam<PickCountCase> {};

TEST_P(TwinkleCountTest, PicksUpToATenthOfTheStars) {
  const PickCountCase& c = GetParam();
  // With no script the number of picks comes out as 0, so the only range recorded is the one being
  // tested: 19 stars give 1, and 900 are capped at 500 and give 50.
  ScriptedRandom source;
  TStars stars = ZeroStars();
  TBitmap surface;
  TwinkleStars(stars, c.starCount, kFrame, surface.Canvas(), false);
  EXPECT_EQ(source.asked, std::vector<int>{c.range});
}

INSTANTIATE_TEST_SUITE_P(Counts, TwinkleCountTest,
                         ::testing::Values(PickCountCase{0, 0}, PickCountCase{19, 1},
                                           PickCountCase{20, 2}, PickCountCase{29, 2},
                                           PickCountCase{500, 50}, PickCountCase{900, 50}));

// Picks are not made distinct, and the record and the surface must both end with the later colour.
TEST(TwinkleStarsTest, AStarPickedTwiceKeepsItsSecondColour) {
  TStars stars = ZeroStars();
  stars[4] = StarAt(10, 10, 1, clRed);
  TBitmap surface;
  surface.SetWidth(50);
  surface.SetHeight(50);
  // Two picks, both of star 5: white, then silver.
  ScriptedRandom source({2, 4, 0, 4, 1});
  TwinkleStars(stars, 20, kFrame, surface.Canvas(), false);
  EXPECT_EQ(source.asked, (std::vector<int>{2, 20, 2, 20, 2}));
  EXPECT_EQ(stars[4].Color, clSilver);
  EXPECT_EQ(surface.Pixel(10, 10), clSilver);
}

TEST(TwinkleStarsTest, NeverPicksPastTheRecords) {
  ScriptedRandom source({3, 499, 499, 499});
  TStars stars = ZeroStars();
  TBitmap surface;
  // The count is capped before either use: picks are drawn from 50 rather than 3200, and records
  // from 500 rather than 32000.
  TwinkleStars(stars, 32000, kFrame, surface.Canvas(), false);
  // Star 500, at the origin, lies outside the frame and twinkles three times.
  EXPECT_EQ(source.asked, (std::vector<int>{50, 500, 2, 500, 2, 500, 2}));
  EXPECT_EQ(stars[499].Color, clWhite);
}

struct CircleCase {
  const char* name;
  int pictureX, pictureY, pictureWidth, pictureHeight;
  int left, top, size;
  bool transparent;
  bool painted;
};

// Picture 21 wide at (100, 100): circle centre (110, 110), radius 10.5. A star of size 2
// (radius 1.5) whose centre lies 12 away just touches it.
const CircleCase kCircles[] = {
    {"TouchingIsHidden", 100, 100, 21, 21, 121, 109, 2, false, false},
    {"OnePixelClearIsShown", 100, 100, 21, 21, 122, 109, 2, false, true},
    {"TouchingShownWhenTransparent", 100, 100, 21, 21, 121, 109, 2, true, true},
    {"OverThePictureShownWhenTransparent", 100, 100, 21, 21, 109, 109, 2, true, true},
    {"OverThePictureHidden", 100, 100, 21, 21, 109, 109, 2, false, false},
    // 300 wide, 151 high: the circle is 300 across, so straight above the picture stars
    // hide out to 150 + their radius from its centre (150, 75 + 100).
    {"AboveAWidePictureHidden", 0, 100, 300, 151, 149, 23, 2, false, false},
    {"AboveAWidePictureShown", 0, 100, 300, 151, 149, 22, 2, false, true},
    // Picture 7 wide at (100, 100): centre (103, 103), radius 3.5; a star 2 across
    // (radius 1.5) touches it at 3 across and 4 down.
    {"DiagonalTouchIsHidden", 100, 100, 7, 7, 105, 106, 2, false, false},
    {"DiagonalClearIsShown", 100, 100, 7, 7, 105, 107, 2, false, true},
};

class PictureCircleTest : public ::testing::TestWithParam<CircleCase> {};

// A star is hidden when the distance between the centres is at most the sum of the radii. Above
// the wide picture, a star at top 23 is 151 away, within 150 + 1.5; at top 22 it is 152 away and
// shows.
TEST_P(PictureCircleTest, HidesStarsUnderThePictureUnlessTransparent) {
  const CircleCase& c = GetParam();
  // The negative Left makes the shift from client to frame visible: a star at 121 is looked up at
  // 121 + 20 + 1 = 142.
  const TFrameRect frame{-20, 0, 400, 400};
  TBitmap frameBitmap;
  frameBitmap.SetWidth(frame.Width());
  frameBitmap.SetHeight(frame.Height());
  TStars stars = ZeroStars();
  stars[0] = StarAt(c.left, c.top, c.size, clYellow);
  const TPictureCircle circle =
      PictureCircle(c.pictureX, c.pictureY, c.pictureWidth, c.pictureHeight);
  DrawFrameStars(stars, 1, frameBitmap, frame, circle, c.transparent);
  const int x = c.left - frame.Left + c.size / 2;
  const int y = c.top - frame.Top + c.size / 2;
  EXPECT_EQ(frameBitmap.Pixel(x, y), c.painted ? clYellow : clBlack);
}

INSTANTIATE_TEST_SUITE_P(Circles, PictureCircleTest, ::testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

// The height moves only the centre. Halves are cut to whole numbers there, 10 + 150 and 20 + 75,
// while the radius keeps its fraction.
TEST(PictureCircleTest, ComesFromTheWidthAlone) {
  const TPictureCircle c = PictureCircle(10, 20, 301, 150);
  EXPECT_EQ(c.CenterX, 160);
  EXPECT_EQ(c.CenterY, 95);
  EXPECT_EQ(c.Radius, 150.5);
}

TEST(DrawFrameStarsTest, NoStarsDrawNothing) {
  TStars stars = ZeroStars();
  stars[0] = StarAt(10, 10, 3);
  TBitmap frameBitmap;
  frameBitmap.SetWidth(40);
  frameBitmap.SetHeight(40);
  // A drawable star waits in record 0, and neither the far circle nor the transparent picture
  // could hide it, so only the count of 0 keeps it off.
  DrawFrameStars(stars, 0, frameBitmap, TFrameRect{0, 0, 39, 39}, PictureCircle(500, 500, 10, 10),
                 true);
  EXPECT_EQ(frameBitmap.Pixel(11, 11), clBlack);
}

TEST(DrawFrameStarsTest, PaintsInFrontOfThePictureWhenTransparent) {
  TStars stars = ZeroStars();
  stars[0] = StarAt(12, 12, 3, clRed);
  TBitmap frameBitmap;
  frameBitmap.SetWidth(40);
  frameBitmap.SetHeight(40);
  // The lime fill plays the picture. The circle, centred on (20, 20) with radius 20, covers the
  // star, which must still show without disturbing the lime around it.
  frameBitmap.Canvas().Brush.Color = clLime;
  frameBitmap.Canvas().FillRect(Rect(0, 0, 40, 40));
  DrawFrameStars(stars, 1, frameBitmap, TFrameRect{0, 0, 39, 39}, PictureCircle(0, 0, 40, 40),
                 true);
  EXPECT_EQ(frameBitmap.Pixel(13, 13), clRed);
  EXPECT_EQ(frameBitmap.Pixel(20, 20), clLime);
}

}  // namespace
