// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/image_files.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Shifting fixes the order as low byte first whatever the host's own order is: 0x1234 becomes 34
// 12.
void Put16(TBytes& b, std::uint16_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void Put32(TBytes& b, std::uint32_t v) {
  Put16(b, std::uint16_t(v));
  Put16(b, std::uint16_t(v >> 16));
}

// The information header of a device-independent bitmap.
void PutInfoHeader(TBytes& b, int width, int height, int bitCount, std::uint32_t compression,
                   std::uint32_t colors) {
  // The header's own size, which the fields written here add up to: 4 + 4 + 4 + 2 + 2 + 4 + 12 + 4
  // + 4 = 40.
  Put32(b, 40);
  Put32(b, std::uint32_t(width));
  // A negative height marks rows stored from the top. The cast keeps its two's complement form, so
  // -2 is written as FE FF FF FF.
  Put32(b, std::uint32_t(height));
  Put16(b, 1);
  Put16(b, std::uint16_t(bitCount));
  Put32(b, compression);
  for (int i = 0; i < 3; ++i) Put32(b, 0);  // image size, resolution
  Put32(b, colors);
  Put32(b, 0);
}

// Palette entry i is red i, green 2 i, blue 3 i, stored blue first.
void PutPalette(TBytes& b, int count) {
  for (int i = 0; i < count; ++i) {
    // The casts wrap modulo 256, so with 256 entries the later ones repeat channel values: entry
    // 100 stores blue 300 as 44.
    b.insert(b.end(), {std::uint8_t(3 * i), std::uint8_t(2 * i), std::uint8_t(i), 0});
  }
}
TColor PaletteColor(int i) {
  // Red is in the lowest byte here, the reverse of the stored order. Nothing is cut to 8 bits, so
  // this matches PutPalette() up to i = 85; the tests stay at 15 or below.
  return TColor(i) | TColor(2 * i) << 8 | TColor(3 * i) << 16;
}

// Pixel (x, y), counted from the top, holds palette entry 10 y + x + 1.
int IndexAt(int x, int y) {
  // The six pixels get 1, 2, 3 and 11, 12, 13. They differ, so a swapped row or column shows, they
  // avoid the padding value 0, and they fit a palette of 16.
  return 10 * y + x + 1;
}

struct BitmapLayout {
  bool fileHeader = true;
  bool topDown = false;
  int bitCount = 8;
  std::uint32_t compression = 0;
  std::uint32_t colors = 0;  // 0: all 256
  std::size_t cut = 0;       // bytes left off the end
};

// A 3 x 2 bitmap; its rows are padded to 4 bytes.
TBytes MakeBitmap(const BitmapLayout& layout) {
  constexpr int kWidth = 3;
  constexpr int kHeight = 2;
  // A count of 0 stays 0 in the header while 256 entries are written, so the reader has to work
  // out the palette length itself.
  const int colors = layout.colors ? int(layout.colors) : 256;
  TBytes dib;
  PutInfoHeader(dib, kWidth, layout.topDown ? -kHeight : kHeight, layout.bitCount,
                layout.compression, layout.colors);
  PutPalette(dib, colors);
  for (int row = 0; row < kHeight; ++row) {
    // Stored from the bottom, the first row is y = 1, giving the bytes 11, 12, 13 and a padding 0.
    const int y = layout.topDown ? row : kHeight - 1 - row;
    for (int x = 0; x < 4; ++x) dib.push_back(x < kWidth ? std::uint8_t(IndexAt(x, y)) : 0);
  }
  TBytes bytes;
  if (layout.fileHeader) {
    bytes = {'B', 'M'};
    Put32(bytes, std::uint32_t(14 + dib.size()));
    Put32(bytes, 0);
    // Offset of the pixels from the start of the file: 14 + 40 + 1024 = 1078 with 256 entries, 118
    // with 16.
    Put32(bytes, std::uint32_t(14 + 40 + 4 * colors));
  }
  bytes.insert(bytes.end(), dib.begin(), dib.end());
  // Cutting comes last, so the sizes and offsets already written still describe the whole picture.
  bytes.resize(bytes.size() - layout.cut);
  return bytes;
}

struct BitmapCase {
  const char* name;
  BitmapLayout layout;
  bool reads;
};

class DecodeBitmapTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(DecodeBitmapTest, ReadsThePicturesItCarriesAndNothingElse) {
  const BitmapCase& c = GetParam();
  const TBitmap bitmap = DecodeBitmap(MakeBitmap(c.layout));
  if (!c.reads) {
    EXPECT_TRUE(bitmap.Empty());
    return;
  }
  ASSERT_EQ(bitmap.Width(), 3);
  ASSERT_EQ(bitmap.Height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(bitmap.Pixel(x, y), PaletteColor(IndexAt(x, y))) << x << "," << y;
    }
  }
}

// FourBit still has enough bytes, since two 4-bit rows also take 8, so it is refused for its
// depth. LastByteMissing loses mere padding and is refused all the same. PaletteOnly loses both
// rows of 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DecodeBitmapTest,
    ::testing::Values(BitmapCase{"File", {}, true},
                      BitmapCase{"Packed", {.fileHeader = false}, true},
                      BitmapCase{"TopRowFirst", {.topDown = true}, true},
                      BitmapCase{"ShortPalette", {.colors = 16}, true},
                      BitmapCase{"PackedShortPalette", {.fileHeader = false, .colors = 16}, true},
                      BitmapCase{"FourBit", {.bitCount = 4, .colors = 16}, false},
                      BitmapCase{"RunLength", {.compression = 1}, false},
                      BitmapCase{"LastByteMissing", {.cut = 1}, false},
                      BitmapCase{"PaletteOnly", {.cut = 8}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeBitmapTest, NothingReadsAsEmpty) {
  EXPECT_TRUE(DecodeBitmap({}).Empty());
  EXPECT_TRUE(DecodeBitmap(TBytes{'B', 'M'}).Empty());
}

// A 2 x 2 icon: palette entries 0 to 15 as above; colour index 9 at (0, 0), 12 at
// (1, 0), 15 at (0, 1), and the mask over (1, 1).
struct IconLayout {
  bool directory = true;
  int bitCount = 4;
  int height = 4;  // colour and mask together
  std::size_t cut = 0;
};

TBytes MakeIcon(const IconLayout& layout) {
  TBytes image;
  PutInfoHeader(image, 2, layout.height, layout.bitCount, 0, 0);
  PutPalette(image, 16);
  // Bottom row first, each padded to 4 bytes: first the colour, then the mask.
  image.insert(image.end(), {0xF0, 0, 0, 0, 0x9C, 0, 0, 0});
  // The highest bit is the leftmost pixel, and a set bit is transparent: 0x40 is 01000000, which
  // masks x = 1 in the bottom row. The top row masks nothing.
  image.insert(image.end(), {0x40, 0, 0, 0, 0x00, 0, 0, 0});
  TBytes bytes;
  if (layout.directory) {
    Put16(bytes, 0);
    Put16(bytes, 1);  // an icon
    Put16(bytes, 1);  // one image
    bytes.insert(bytes.end(), {2, 2, 16, 0});
    Put16(bytes, 1);
    Put16(bytes, 4);
    Put32(bytes, std::uint32_t(image.size()));
    // The image starts after the 6-byte directory header and one 16-byte entry.
    Put32(bytes, 22);
  }
  bytes.insert(bytes.end(), image.begin(), image.end());
  bytes.resize(bytes.size() - layout.cut);
  return bytes;
}

struct IconCase {
  const char* name;
  IconLayout layout;
  bool reads;
};

class DecodeIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(DecodeIconTest, ReadsTheIconsItCarriesAndNothingElse) {
  const IconCase& c = GetParam();
  const TIcon icon = DecodeIcon(MakeIcon(c.layout));
  if (!c.reads) {
    EXPECT_EQ(icon.Width(), 0);
    EXPECT_TRUE(icon.Pixels().empty());
    return;
  }
  ASSERT_EQ(icon.Width(), 2);
  ASSERT_EQ(icon.Height(), 2);
  const auto opaque = [](int i) { return PixelOf(PaletteColor(i)); };
  // Pixels run from the top row, left to right, so the bottom-up rows must be turned over. The
  // masked pixel must be 0 as a whole, not merely its palette colour.
  EXPECT_EQ(icon.Pixels(), (std::vector<std::uint32_t>{opaque(9), opaque(12), opaque(15), 0}));
}

// A height of 3 cannot be split into equal halves for colour and mask. The cut cases lose one
// padding byte of the mask's last row, with and without a directory in front.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DecodeIconTest,
    ::testing::Values(IconCase{"File", {}, true},
                      IconCase{"ImageAlone", {.directory = false}, true},
                      IconCase{"EightBit", {.bitCount = 8}, false},
                      IconCase{"NoMask", {.height = 3}, false},
                      IconCase{"MaskCut", {.cut = 1}, false},
                      IconCase{"ImageAloneMaskCut", {.directory = false, .cut = 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
