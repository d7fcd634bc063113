// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The pictures: their files, the holders that keep them and Earth, which shows one.
#include "setup/picture_set.h"

#include "form_driver.h"
#include "form_fixture.h"
#include "platform/image_files.h"
#include "test_support.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

struct PictureCase {
  std::uint16_t number;
  int width;
  int height;
};

const PictureCase kPictureSizes[] = {
    {1, 300, 300}, {2, 244, 129}, {3, 256, 130}, {4, 300, 151},
    {5, 300, 195}, {6, 300, 189}, {7, 325, 185},
};

// The photograph as the program first holds it, read afresh.
TBitmap Photograph(int n) {
  return TBitmap::FromFile(PictureResource(n));
}

// ANDs a black bitmap over Earth's left half, as the disc cut blackens the corners.
void BlackenLeftHalf(Tf_ScreenSaver& form) {
  TBitmap black;
  black.SetWidth(form.Earth.Width() / 2);
  black.SetHeight(form.Earth.Height());
  TCanvas& canvas = form.Earth.PictureBitmap().Canvas();
  canvas.CopyMode = cmSrcAnd;
  canvas.Draw(0, 0, black);
  canvas.CopyMode = cmSrcCopy;
}

class PictureTest : public FormTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, FileIsAn8BitBmpWithItsOwnPalette) {
  const PictureCase& p = GetParam();
  const TBytes bmp = driver::ProgramFileBytes(PictureResource(p.number));
  const int stride = (p.width + 3) / 4 * 4;
  ASSERT_EQ(bmp.size(), std::size_t(14 + 40 + 1024 + stride * p.height));
  EXPECT_EQ(std::string(bmp.begin(), bmp.begin() + 2), "BM");
  EXPECT_EQ(U32(bmp, 2), std::uint32_t(bmp.size()));
  EXPECT_EQ(U32(bmp, 10), 1078u);  // pixels after the palette
  EXPECT_EQ(U32(bmp, 14), 40u);    // BITMAPINFOHEADER
  EXPECT_EQ(std::int32_t(U32(bmp, 18)), p.width);
  EXPECT_EQ(std::int32_t(U32(bmp, 22)), p.height);         // positive: bottom row first
  EXPECT_EQ(U16(bmp, 26), 1);                              // planes
  EXPECT_EQ(U16(bmp, 28), 8);                              // bits per pixel
  EXPECT_EQ(U32(bmp, 30), 0u);                             // BI_RGB
  EXPECT_TRUE(U32(bmp, 46) == 0 || U32(bmp, 46) == 256u);  // colours used
}

// Every pixel of the held bitmap is the palette colour the file gives it, so the rows
// are read bottom-up and the palette is the picture's own.
TEST_P(PictureTest, HolderHoldsTheFilesPixels) {
  const PictureCase& p = GetParam();
  const TBytes bmp = driver::ProgramFileBytes(PictureResource(p.number));
  auto form = Start("/c");
  const TBitmap& held = form->PictureHolder(p.number).Picture().Bitmap;
  ASSERT_EQ(held.Width(), p.width);
  ASSERT_EQ(held.Height(), p.height);
  const int stride = (p.width + 3) / 4 * 4;
  int wrong = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const auto index = bmp.at(std::size_t(1078 + (p.height - 1 - y) * stride + x));
      const std::uint8_t* quad = bmp.data() + 54 + 4 * index;
      const TColor expected = TColor(quad[2]) | TColor(quad[1]) << 8 | TColor(quad[0]) << 16;
      if (held.Pixel(x, y) != expected) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A bitmap resource holds the file without its 14-byte header; it reads the same.
TEST_P(PictureTest, PackedFormReadsAsTheFile) {
  const TBytes bmp = driver::ProgramFileBytes(PictureResource(GetParam().number));
  ASSERT_GT(bmp.size(), 14u);
  const TBitmap packed = DecodeBitmap(std::span(bmp).subspan(14));
  EXPECT_FALSE(packed.Empty());
  EXPECT_EQ(packed, Photograph(GetParam().number));
}

TEST_P(PictureTest, EarthTakesThePicturesSize) {
  const PictureCase& p = GetParam();
  auto form = Start("/c");
  SetEarthPicture(*form, p.number);
  EXPECT_EQ(form->Earth.Width(), p.width);
  EXPECT_EQ(form->Earth.Height(), p.height);
  EXPECT_EQ(form->Earth.Picture().Bitmap, Photograph(p.number));
}

// The cut draws on Earth's copy, which shares pixels with the holder until then.
TEST_P(PictureTest, DrawingOnEarthLeavesThePhotographWhole) {
  const PictureCase& p = GetParam();
  auto form = Start("/c");
  SetEarthPicture(*form, p.number);
  BlackenLeftHalf(*form);
  EXPECT_EQ(form->Earth.Picture().Bitmap.Pixel(0, p.height / 2), clBlack);
  EXPECT_EQ(form->PictureHolder(p.number).Picture().Bitmap, Photograph(p.number));

  SetEarthPicture(*form, p.number);
  EXPECT_EQ(form->Earth.Picture().Bitmap, Photograph(p.number));
}

INSTANTIATE_TEST_SUITE_P(AllSeven, PictureTest, ::testing::ValuesIn(kPictureSizes),
                         [](const auto& info) {
                           return "Picture" + std::to_string(info.param.number);
                         });

TEST(PictureFilesTest, EveryPictureHasItsSizeHere) {
  EXPECT_EQ(std::size(kPictureSizes), std::size_t(kPictureCount));
}

TEST(PictureFilesTest, NoTwoPicturesShareAPalette) {
  std::set<TBytes> palettes;
  for (const PictureCase& p : kPictureSizes) {
    const TBytes bmp = driver::ProgramFileBytes(PictureResource(p.number));
    ASSERT_GE(bmp.size(), 54u + 1024u);
    palettes.emplace(bmp.begin() + 54, bmp.begin() + 54 + 1024);
  }
  EXPECT_EQ(palettes.size(), std::size_t(kPictureCount));
}

class NoPictureNumberTest : public FormTest, public ::testing::WithParamInterface<std::uint16_t> {};

// Earth keeps even a cut copy: only a picture's number brings a fresh one.
TEST_P(NoPictureNumberTest, KeepsWhatEarthHolds) {
  auto form = Start("/c");
  SetEarthPicture(*form, 3);
  BlackenLeftHalf(*form);
  const std::vector<TColor> cut = Pixels(form->Earth.Picture().Bitmap);

  SetEarthPicture(*form, GetParam());
  EXPECT_EQ(form->Earth.Width(), 256);
  EXPECT_EQ(form->Earth.Height(), 130);
  EXPECT_EQ(Pixels(form->Earth.Picture().Bitmap), cut);
}

TEST_P(NoPictureNumberTest, BeforeAnyPictureEarthStaysEmptyAtDesignSize) {
  TSaverSettings stored = StartDefaults();
  stored.Picture = 0;
  WriteSettings(stored);
  auto form = Start("/c");
  SetEarthPicture(*form, GetParam());
  EXPECT_TRUE(form->Earth.Picture().Bitmap.Empty());
  EXPECT_EQ(form->Earth.Width(), 48);
  EXPECT_EQ(form->Earth.Height(), 75);
}

INSTANTIATE_TEST_SUITE_P(OutsideThePictureNumbers, NoPictureNumberTest,
                         ::testing::Values(std::uint16_t{0}, std::uint16_t{kPictureCount + 1},
                                           std::uint16_t{65535}));

}  // namespace
