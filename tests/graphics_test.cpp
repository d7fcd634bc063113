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

// The same drawings on a bitmap that starts written black, on one over memory that holds
// anything, and on one over zeros give the same words; over zeros, a reader that ignores
// the top byte finds every word black as made still zero.
TEST_P(UnwrittenBlackTest, DrawsAsOnABitmapWrittenBlack) {
  constexpr int w = 12, h = 9;
  TBitmap fresh;
  fresh.SetWidth(w);
  fresh.SetHeight(h);
  std::shared_ptr<TPixel[]> garbage(new TPixel[w * h]);
  std::fill_n(garbage.get(), w * h, 0x12345678);
  TBitmap over = TBitmap::OverPixels(w, h, garbage);
  std::shared_ptr<TPixel[]> zeros(new TPixel[w * h]());
  TBitmap overZeros = TBitmap::OverPixels(w, h, zeros, TRowsHeld::Zeros);
  TBitmap written = SolidBitmap(w, h, clBlack);
  for (const auto& step : GetParam().steps) {
    step(fresh);
    step(over);
    step(overZeros);
    step(written);
    ASSERT_EQ(Pixels(fresh), Pixels(written));
    ASSERT_EQ(Pixels(over), Pixels(written));
    ASSERT_EQ(Pixels(overZeros), Pixels(written));
  }
  const TPixelRows seen = overZeros.Rows(TTopByte::Ignored);
  const std::vector<TPixel> drawn = Words(written);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const TPixel word = seen.Bits()[i];
    ASSERT_EQ(word & 0xFFFFFF, drawn[i] & 0xFFFFFF) << "pixel " << i;
    ASSERT_TRUE(word == drawn[i] || word == 0) << "pixel " << i << " is drawn or as made";
  }
  EXPECT_EQ(Words(fresh), Words(written));
  EXPECT_EQ(Words(over), Words(written));
  EXPECT_EQ(Words(overZeros), Words(written)) << "an opaque reader gets black's own word";
  EXPECT_EQ(over.Rows().Bits(), garbage.get()) << "the rows are the ones given";
  EXPECT_EQ(overZeros.Rows().Bits(), zeros.get());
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

// Over rows that came as zeros, black kept from a smaller bitmap is still as made, and a
// frame drawn inside writes no black around it: the rest stays zero words, a side of it
// stays black as made, and a copy of the frame's part into a bitmap of its own is opaque
// black as any other.
TEST(OverPixelsTest, ZeroRowsAreNeverWrittenBlack) {
  constexpr int w = 40, h = 30;
  std::shared_ptr<TPixel[]> zeros(new TPixel[w * h]());
  TBitmap surface = TBitmap::OverPixels(w, h, zeros, TRowsHeld::Zeros);
  // What a smaller surface showed is kept in a new one, as at a resize: still black.
  TBitmap smaller;
  smaller.SetWidth(20);
  smaller.SetHeight(10);
  surface.Canvas().CopyRect(Rect(0, 0, 20, 10), smaller, Rect(0, 0, 20, 10));
  EXPECT_TRUE(surface.BlackAsMade(Rect(0, 0, w, h)));
  surface.Canvas().Brush.Color = clBlack;
  surface.Canvas().FillRect(Rect(0, 0, w, h));
  surface.Canvas().Draw(10, 12, SolidBitmap(6, 4, clRed));
  const TPixelRows seen = surface.Rows(TTopByte::Ignored);
  EXPECT_EQ(std::count(seen.Bits(), seen.Bits() + w * h, TPixel(0)), w * h - 6 * 4);
  EXPECT_TRUE(surface.BlackAsMade(Rect(16, 0, w, h))) << "the largest side the frame leaves";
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
  EXPECT_EQ(surface.Rows(TTopByte::Ignored).Bits()[0], 0u) << "the copy left the surface alone";
  EXPECT_EQ(Words(surface)[0], PixelOf(clBlack)) << "the first opaque reader sets black";
  EXPECT_EQ(surface.Pixel(10, 12), clRed);
}

// A part drawn over rows that came as zeros and filled black again, as a resize keeps
// what was shown and OnPaint then clears it, is zero words again: black as the rest to a
// reader that ignores the top byte, and black's own word to one that does not.
TEST(OverPixelsTest, BlackOverADrawingInZeroRowsIsTheZeroWord) {
  constexpr int w = 10, h = 8;
  std::shared_ptr<TPixel[]> zeros(new TPixel[w * h]());
  TBitmap surface = TBitmap::OverPixels(w, h, zeros, TRowsHeld::Zeros);
  surface.Canvas().Draw(2, 2, SolidBitmap(5, 4, clRed));
  surface.Canvas().Brush.Color = clBlack;
  surface.Canvas().FillRect(Rect(0, 0, w, h));
  const TPixelRows seen = surface.Rows(TTopByte::Ignored);
  EXPECT_EQ(std::count(seen.Bits(), seen.Bits() + w * h, TPixel(0)), w * h);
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
