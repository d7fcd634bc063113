#include "platform/graphics.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each pixel of a w x h bitmap, as a row-major list.
std::vector<TColor> Pixels(const TBitmap& bitmap) {
  std::vector<TColor> out;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.Pixel(x, y));
  }
  return out;
}

struct FillCase {
  const char* name;
  TRect rect;
};

class FillRectTest : public ::testing::TestWithParam<FillCase> {};

// Right and bottom are excluded, and what lies off the bitmap is clipped.
TEST_P(FillRectTest, PaintsExactlyTheRectInsideTheBitmap) {
  const TRect r = GetParam().rect;
  TBitmap bitmap = SolidBitmap(12, 9, clBlack);
  bitmap.Canvas().Brush.Color = clRed;
  bitmap.Canvas().FillRect(r);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      ASSERT_EQ(bitmap.Pixel(x, y), inside ? clRed : clBlack) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rects, FillRectTest,
    ::testing::Values(FillCase{"Whole", {0, 0, 12, 9}}, FillCase{"Inner", {3, 2, 7, 6}},
                      FillCase{"OneRow", {1, 4, 11, 5}}, FillCase{"OneColumn", {5, 0, 6, 9}},
                      FillCase{"OverTheTopLeft", {-5, -3, 4, 2}},
                      FillCase{"OverTheBottomRight", {8, 6, 40, 30}},
                      FillCase{"Around", {-1, -1, 13, 10}}, FillCase{"Empty", {4, 4, 4, 8}},
                      FillCase{"Inverted", {6, 6, 2, 2}}, FillCase{"Outside", {20, 20, 30, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillRectTest, ClearBrushPaintsNothing) {
  TBitmap bitmap = SolidBitmap(4, 4, clLime);
  bitmap.Canvas().Brush.Color = clRed;
  bitmap.Canvas().Brush.Style = bsClear;
  bitmap.Canvas().FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(Pixels(bitmap), std::vector<TColor>(16, clLime));
}

TEST(FillRectTest, ReportsTheClippedRectangle) {
  QImage image(10, 8, QImage::Format_RGB32);
  std::vector<QRect> changed;
  TCanvas canvas;
  canvas.Attach(&image, [&](const QRect& r) { changed.push_back(r); });
  canvas.FillRect(Rect(-4, 5, 3, 20));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], QRect(0, 5, 3, 3));
}

// A copy shares its pixels until drawn on; drawing on it never reaches the original.
TEST(FillRectTest, LeavesACopysOriginalAlone) {
  const TBitmap original = SolidBitmap(6, 6, clTeal);
  TBitmap copy = original;
  copy.Canvas().Brush.Color = clRed;
  copy.Canvas().FillRect(Rect(1, 1, 5, 5));
  EXPECT_EQ(Pixels(original), std::vector<TColor>(36, clTeal));
  EXPECT_EQ(copy.Pixel(2, 2), clRed);
}

struct DrawCase {
  const char* name;
  int x, y;
};

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

// A 5 x 4 source of distinct colours onto a 9 x 7 target: each target pixel under the
// source gets the source's pixel, copied or ANDed; the rest stay as they were.
TEST_P(DrawTest, CopiesOrAndsTheSourceClipped) {
  const auto [name, x, y] = GetParam();
  TBitmap source;
  source.SetWidth(5);
  source.SetHeight(4);
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 5; ++sx) {
      source.Canvas().Brush.Color = TColor(0x0F0F0F * (sx + 1) + 0x100000 * sy);
      source.Canvas().FillRect(Rect(sx, sy, sx + 1, sy + 1));
    }
  }
  for (const TCopyMode mode : {cmSrcCopy, cmSrcAnd}) {
    const TColor background = 0x3355AA;
    TBitmap target = SolidBitmap(9, 7, background);
    target.Canvas().CopyMode = mode;
    target.Canvas().Draw(x, y, source);
    for (int ty = 0; ty < 7; ++ty) {
      for (int tx = 0; tx < 9; ++tx) {
        const bool under = tx >= x && tx < x + 5 && ty >= y && ty < y + 4;
        const TColor s = under ? source.Pixel(tx - x, ty - y) : background;
        const TColor expected = !under ? background : mode == cmSrcAnd ? (s & background) : s;
        ASSERT_EQ(target.Pixel(tx, ty), expected) << name << " " << tx << "," << ty;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, DrawTest,
                         ::testing::Values(DrawCase{"Inside", 2, 1}, DrawCase{"AtOrigin", 0, 0},
                                           DrawCase{"OffTheLeftAndTop", -3, -2},
                                           DrawCase{"OffTheRightAndBottom", 6, 5},
                                           DrawCase{"WhollyOff", 9, 0},
                                           DrawCase{"FarNegative", -40, -40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawTest, LeavesTheSourceAndATargetsOriginalAlone) {
  const TBitmap source = SolidBitmap(3, 3, clRed);
  const TBitmap original = SolidBitmap(6, 6, clLime);
  TBitmap target = original;
  target.Canvas().Draw(1, 1, source);
  EXPECT_EQ(Pixels(original), std::vector<TColor>(36, clLime));
  EXPECT_EQ(Pixels(source), std::vector<TColor>(9, clRed));
  EXPECT_EQ(target.Pixel(2, 2), clRed);
}

}  // namespace
