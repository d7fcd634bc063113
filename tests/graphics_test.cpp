// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/graphics.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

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
  TBitmap bitmap;
  bitmap.SetWidth(10);
  bitmap.SetHeight(8);
  std::vector<TRect> changed;
  TCanvas canvas;
  canvas.Attach(&bitmap, [&](const TRect& r) { changed.push_back(r); });
  canvas.FillRect(Rect(-4, 5, 3, 20));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], Rect(0, 5, 3, 8));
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

// The words a bitmap shows, alpha and all.
std::vector<TPixel> Words(const TBitmap& bitmap) {
  const TPixelRows rows = bitmap.Rows();
  return {rows.Bits(), rows.Bits() + std::size_t(rows.Width()) * std::size_t(rows.Height())};
}

// A new bitmap is opaque black however it is first met: read, shown, drawn from, drawn on
// in part (itself or through a copy), or filled whole.
TEST(NewBitmapTest, IsBlackHoweverItIsFirstMet) {
  const auto fresh = [] {
    TBitmap bitmap;
    bitmap.SetWidth(4);
    bitmap.SetHeight(3);
    return bitmap;
  };
  const auto words = [](std::vector<TColor> colors) {
    std::vector<TPixel> out;
    for (const TColor c : colors) out.push_back(PixelOf(c));
    return out;
  };
  std::vector<TColor> expected(12, clBlack);
  EXPECT_EQ(Pixels(fresh()), expected);
  EXPECT_EQ(Words(fresh()), words(expected));
  for (const TCopyMode mode : {cmSrcCopy, cmSrcAnd}) {
    TBitmap target = SolidBitmap(4, 3, clWhite);
    target.Canvas().CopyMode = mode;
    target.Canvas().Draw(0, 0, fresh());
    EXPECT_EQ(Words(target), words(expected)) << mode;
  }
  TBitmap original = fresh();
  TBitmap copy = original;
  copy.Canvas().Brush.Color = clRed;
  copy.Canvas().FillRect(Rect(3, 2, 4, 3));
  original.Canvas().Brush.Color = clLime;
  original.Canvas().Pen.Color = clLime;
  original.Canvas().Ellipse(0, 0, 1, 1);
  expected[11] = clRed;
  EXPECT_EQ(Words(copy), words(expected));
  expected[11] = clBlack;
  expected[0] = clLime;
  EXPECT_EQ(Words(original), words(expected));
  TBitmap filled = fresh();
  filled.Canvas().Brush.Color = clTeal;
  filled.Canvas().FillRect(Rect(-1, -1, 9, 9));
  EXPECT_EQ(Words(filled), words(std::vector<TColor>(12, clTeal)));
}

// Drawings on a new bitmap, one after the other, that leave parts of it unwritten in every
// way: sides, blocks inside, corners, copies and ANDs over what is not yet written.
struct DrawingsCase {
  const char* name;
  std::vector<std::function<void(TBitmap&)>> steps;
};

std::function<void(TBitmap&)> Fill(TRect r, TColor color) {
  return [=](TBitmap& b) {
    b.Canvas().Brush.Color = color;
    b.Canvas().FillRect(r);
  };
}
std::function<void(TBitmap&)> Blit(int x, int y, TCopyMode mode) {
  return [=](TBitmap& b) {
    b.Canvas().CopyMode = mode;
    b.Canvas().Draw(x, y, SolidBitmap(4, 3, clYellow));
    b.Canvas().CopyMode = cmSrcCopy;
  };
}
std::function<void(TBitmap&)> Disc(TRect r) {
  return [=](TBitmap& b) {
    b.Canvas().Brush.Color = clLime;
    b.Canvas().Ellipse(r.Left, r.Top, r.Right, r.Bottom);
  };
}

class UnwrittenBlackTest : public ::testing::TestWithParam<DrawingsCase> {};

// The same drawings on a bitmap that starts written black and on one over memory that
// holds anything give the same words; over given memory, every word still as given is
// black as made, and every other word is the drawn one.
TEST_P(UnwrittenBlackTest, DrawsAsOnABitmapWrittenBlack) {
  constexpr int w = 12, h = 9;
  constexpr TPixel kGiven = 0x12345678;
  TBitmap fresh;
  fresh.SetWidth(w);
  fresh.SetHeight(h);
  std::shared_ptr<TPixel[]> given(new TPixel[w * h]);
  std::fill_n(given.get(), w * h, kGiven);
  TBitmap over = TBitmap::OverPixels(w, h, given);
  TBitmap written = SolidBitmap(w, h, clBlack);
  for (const auto& step : GetParam().steps) {
    step(fresh);
    step(over);
    step(written);
    ASSERT_EQ(Pixels(fresh), Pixels(written));
    ASSERT_EQ(Pixels(over), Pixels(written));
  }
  const TPixelRows asTheyAre = over.RowsAsTheyAre();
  ASSERT_EQ(asTheyAre.Bits(), given.get());
  const std::vector<TPixel> drawn = Words(written);
  for (int i = 0; i < w * h; ++i) {
    const TPixel word = asTheyAre.Bits()[i];
    if (word == kGiven) {
      ASSERT_TRUE(over.BlackAsMade(Rect(i % w, i / w, i % w + 1, i / w + 1))) << "pixel " << i;
    } else {
      ASSERT_EQ(word, drawn[std::size_t(i)]) << "pixel " << i;
    }
  }
  EXPECT_EQ(Words(fresh), Words(written));
  EXPECT_EQ(Words(over), Words(written));
  EXPECT_EQ(over.Rows().Bits(), given.get()) << "the rows are the ones given";
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, UnwrittenBlackTest,
    ::testing::Values(
        DrawingsCase{"FrameAroundAPicture", {Blit(4, 3, cmSrcCopy)}},
        DrawingsCase{
            "EachSideThenTheMiddle",
            {Fill({0, 0, 12, 2}, clRed), Fill({0, 7, 12, 9}, clTeal), Fill({0, 2, 3, 7}, clWhite),
             Fill({10, 2, 12, 7}, clSilver), Blit(4, 3, cmSrcCopy)}},
        DrawingsCase{"SidesPastTheEdges",
                     {Fill({-3, -3, 5, 20}, clRed), Fill({8, -1, 40, 40}, clTeal)}},
        DrawingsCase{"ACorner", {Fill({-2, -2, 3, 3}, clRed), Fill({9, 6, 12, 9}, clTeal)}},
        DrawingsCase{"TheMiddleRowsThenTheTop",
                     {Fill({0, 3, 12, 5}, clRed), Fill({0, 0, 12, 3}, clTeal)}},
        DrawingsCase{"AnAndOverBlack", {Blit(2, 2, cmSrcAnd), Blit(-1, 7, cmSrcCopy)}},
        DrawingsCase{"ADiscInside", {Disc({3, 2, 10, 8}), Fill({0, 0, 12, 1}, clRed)}},
        DrawingsCase{"APictureOffTheEdge", {Blit(10, -1, cmSrcCopy), Blit(-2, 7, cmSrcCopy)}},
        DrawingsCase{"BlackAllOverThenAPicture",
                     {Fill({-1, -1, 13, 10}, clBlack), Blit(4, 3, cmSrcCopy)}},
        DrawingsCase{"BlackOverAColourThenAround",
                     {Fill({0, 0, 12, 2}, clRed), Fill({0, 0, 5, 9}, clBlack),
                      Fill({0, 0, 12, 9}, clBlack)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Black over pixels still as made writes no word: a new surface filled black costs no
// memory touched. What it does not cover, or any colour, is written as before.
TEST(OverPixelsTest, BlackOverPixelsAsMadeWritesNothing) {
  constexpr int w = 8, h = 6;
  std::shared_ptr<TPixel[]> rows(new TPixel[w * h]);
  std::fill_n(rows.get(), w * h, 0x12345678);
  TBitmap over = TBitmap::OverPixels(w, h, rows);
  std::vector<TRect> changed;
  over.Canvas().Attach(&over, [&](const TRect& r) { changed.push_back(r); });
  over.Canvas().Brush.Color = clBlack;
  over.Canvas().FillRect(Rect(-2, -2, w + 2, h + 2));
  EXPECT_EQ(std::count(rows.get(), rows.get() + w * h, 0x12345678), w * h);
  EXPECT_EQ(changed, std::vector<TRect>{Rect(0, 0, w, h)}) << "still a drawing to show";
  EXPECT_TRUE(over.BlackAsMade(Rect(0, 0, w, h)));
  over.Canvas().Brush.Color = clRed;
  over.Canvas().FillRect(Rect(0, 0, w, 2));
  EXPECT_TRUE(over.BlackAsMade(Rect(0, 2, w, h)));
  EXPECT_FALSE(over.BlackAsMade(Rect(0, 1, w, 3))) << "touches the red";
  over.Canvas().Brush.Color = clBlack;
  over.Canvas().FillRect(Rect(0, 0, w, 3));
  EXPECT_EQ(over.Pixel(0, 0), clBlack) << "black over a colour is written";
  EXPECT_FALSE(over.BlackAsMade(Rect(0, 0, w, 1)));
  EXPECT_FALSE(over.BlackAsMade(TRect{}));
  EXPECT_FALSE(TBitmap().BlackAsMade(Rect(0, 0, 1, 1)));
  (void)over.Rows();
  EXPECT_FALSE(over.BlackAsMade(Rect(0, 4, 1, 5))) << "reading the rows writes the black";
  EXPECT_EQ(Pixels(over), std::vector<TColor>(w * h, clBlack));
}

// Over given rows, black kept from a smaller bitmap is still as made, and a frame drawn
// inside writes black only in the rows it meets, beside it on the nearer edge's side: the
// rest stays as given and black as made, and a copy or an AND of the frame's part into a
// bitmap of its own is black's own word as any other.
TEST(OverPixelsTest, AFrameInsideWritesBlackInItsOwnRowsOnly) {
  constexpr int w = 40, h = 30;
  constexpr TPixel kGiven = 0x12345678;
  std::shared_ptr<TPixel[]> given(new TPixel[w * h]);
  std::fill_n(given.get(), w * h, kGiven);
  TBitmap surface = TBitmap::OverPixels(w, h, given);
  // What a smaller surface showed is kept in a new one, as at a resize: still black.
  TBitmap smaller;
  smaller.SetWidth(20);
  smaller.SetHeight(10);
  surface.Canvas().CopyRect(Rect(0, 0, 20, 10), smaller, Rect(0, 0, 20, 10));
  EXPECT_TRUE(surface.BlackAsMade(Rect(0, 0, w, h)));
  surface.Canvas().Brush.Color = clBlack;
  surface.Canvas().FillRect(Rect(0, 0, w, h));
  surface.Canvas().Draw(10, 12, SolidBitmap(6, 4, clRed));
  const TPixelRows asTheyAre = surface.RowsAsTheyAre();
  EXPECT_EQ(std::count(asTheyAre.Bits(), asTheyAre.Bits() + w * h, kGiven), w * h - 16 * 4)
      << "the frame and the ten pixels left of it in its four rows";
  EXPECT_TRUE(surface.BlackAsMade(Rect(16, 0, w, h)));
  EXPECT_TRUE(surface.BlackAsMade(Rect(0, 16, w, h)));
  EXPECT_FALSE(surface.BlackAsMade(Rect(0, 12, 10, 13)));
  EXPECT_FALSE(surface.BlackAsMade(Rect(12, 13, 14, 14)));
  TBitmap part;
  part.SetWidth(8);
  part.SetHeight(6);
  part.Canvas().CopyRect(Rect(0, 0, 8, 6), surface, Rect(9, 11, 17, 17));
  EXPECT_EQ(Words(part)[0], PixelOf(clBlack));
  EXPECT_EQ(part.Pixel(1, 1), clRed);
  TBitmap masked = SolidBitmap(8, 6, clWhite);
  masked.Canvas().CopyMode = cmSrcAnd;
  masked.Canvas().CopyRect(Rect(0, 0, 8, 6), surface, Rect(9, 11, 17, 17));
  EXPECT_EQ(Words(masked), Words(part)) << "an AND with black as made is black";
  EXPECT_EQ(surface.RowsAsTheyAre().Bits()[0], kGiven) << "the copy left the surface alone";
  EXPECT_EQ(Words(surface)[0], PixelOf(clBlack)) << "a reader of the rows gets black's word";
  EXPECT_EQ(surface.Pixel(10, 12), clRed);
}

// A star (an ellipse, which writes only some of its box) on a large new bitmap writes
// black in its box's rows only, beside it: not all over the bitmap.
TEST(OverPixelsTest, AStarWritesBlackInItsOwnRowsOnly) {
  constexpr int w = 200, h = 100;
  constexpr TPixel kGiven = 0x12345678;
  std::shared_ptr<TPixel[]> given(new TPixel[w * h]);
  std::fill_n(given.get(), w * h, kGiven);
  TBitmap surface = TBitmap::OverPixels(w, h, given);
  surface.Canvas().Brush.Color = clWhite;
  surface.Canvas().Pen.Color = clWhite;
  surface.Canvas().Ellipse(150, 40, 155, 45);
  const TPixelRows asTheyAre = surface.RowsAsTheyAre();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool beside = y >= 40 && y < 45 && x >= 150;
      ASSERT_EQ(asTheyAre.Row(y)[x] == kGiven, !beside) << x << "," << y;
    }
  }
  EXPECT_EQ(surface.Pixel(152, 42), clWhite);
  EXPECT_EQ(surface.Pixel(150, 40), clBlack) << "the box's corner";
  EXPECT_EQ(surface.Pixel(160, 42), clBlack);
}

// A part drawn and filled black again, as a resize keeps what was shown and OnPaint then
// clears it, is black's word there; the rest of the rows stays as given.
TEST(OverPixelsTest, BlackOverADrawingIsWrittenThereOnly) {
  constexpr int w = 10, h = 8;
  constexpr TPixel kGiven = 0x12345678;
  std::shared_ptr<TPixel[]> given(new TPixel[w * h]);
  std::fill_n(given.get(), w * h, kGiven);
  TBitmap surface = TBitmap::OverPixels(w, h, given);
  surface.Canvas().Draw(2, 2, SolidBitmap(5, 4, clRed));
  surface.Canvas().Brush.Color = clBlack;
  surface.Canvas().FillRect(Rect(0, 0, w, h));
  const TPixelRows asTheyAre = surface.RowsAsTheyAre();
  EXPECT_EQ(std::count(asTheyAre.Bits(), asTheyAre.Bits() + w * h, kGiven), w * h - 7 * 4)
      << "the drawing and the two pixels left of it in its rows";
  EXPECT_EQ(Pixels(surface), std::vector<TColor>(w * h, clBlack));
  EXPECT_EQ(Words(surface), std::vector<TPixel>(w * h, PixelOf(clBlack)));
}

// A drawing on a copy of a bitmap over given rows gives the copy rows of its own.
TEST(OverPixelsTest, ACopyDrawnOnLeavesTheGivenRowsAlone) {
  std::shared_ptr<TPixel[]> rows(new TPixel[6]);
  TBitmap over = TBitmap::OverPixels(3, 2, rows);
  TBitmap copy = over;
  copy.Canvas().Brush.Color = clRed;
  copy.Canvas().FillRect(Rect(0, 0, 3, 2));
  EXPECT_EQ(Pixels(over), std::vector<TColor>(6, clBlack));
  EXPECT_EQ(over.Rows().Bits(), rows.get());
  EXPECT_NE(copy.Rows().Bits(), rows.get());
  EXPECT_EQ(Pixels(copy), std::vector<TColor>(6, clRed));
  std::weak_ptr<TPixel[]> held = rows;
  rows.reset();
  over = TBitmap();
  copy = TBitmap();
  EXPECT_TRUE(held.expired()) << "let go once no bitmap uses them";
}

struct DrawCase {
  const char* name;
  int x, y;
};

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

TColor DistinctColour(int x, int y) {
  return TColor(0x0F0F0F * (x + 1) + 0x100000 * y);
}

// A 5 x 4 picture of distinct colours, drawn in 32 bits or read as an 8-bit picture.
TBitmap DistinctColours() {
  TBitmap bitmap;
  bitmap.SetWidth(5);
  bitmap.SetHeight(4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      bitmap.Canvas().Brush.Color = DistinctColour(x, y);
      bitmap.Canvas().FillRect(Rect(x, y, x + 1, y + 1));
    }
  }
  return bitmap;
}

TBitmap DistinctColoursIndexed() {
  std::vector<std::uint8_t> indices;
  std::vector<TPixel> palette;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      indices.push_back(std::uint8_t(palette.size()));
      palette.push_back(PixelOf(DistinctColour(x, y)));
    }
  }
  return TBitmap::FromIndexed(5, 4, indices, palette);
}

// Each target pixel under the source gets the source's pixel, copied or ANDed; the rest
// stay as they were.
TEST_P(DrawTest, CopiesOrAndsTheSourceClipped) {
  const auto [name, x, y] = GetParam();
  for (const TBitmap& source : {DistinctColours(), DistinctColoursIndexed()}) {
    ASSERT_EQ(source.Pixel(4, 3), DistinctColour(4, 3));
    for (const TCopyMode mode : {cmSrcCopy, cmSrcAnd}) {
      const TColor background = 0x3355AA;
      TBitmap target = SolidBitmap(9, 7, background);
      target.Canvas().CopyMode = mode;
      target.Canvas().Draw(x, y, source);
      for (int ty = 0; ty < 7; ++ty) {
        for (int tx = 0; tx < 9; ++tx) {
          const bool under = tx >= x && tx < x + 5 && ty >= y && ty < y + 4;
          const TColor s = under ? DistinctColour(tx - x, ty - y) : background;
          const TColor expected = !under ? background : mode == cmSrcAnd ? (s & background) : s;
          ASSERT_EQ(target.Pixel(tx, ty), expected) << name << " " << tx << "," << ty;
        }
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
