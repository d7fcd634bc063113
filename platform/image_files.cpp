// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/image_files.h"

#include <limits>
#include <optional>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

// Little-endian fields; reads past the end give nothing.
struct Bytes {
  std::span<const std::uint8_t> data;

  bool Holds(std::size_t at, std::size_t size) const {
    // The subtraction cannot wrap once the first test has passed, whereas at + size could. With 10
    // bytes, 4 at offset 8 fail, as 4 > 2.
    return at <= data.size() && size <= data.size() - at;
  }
  std::uint32_t U32(std::size_t at) const {
    return Holds(at, 4) ? std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 |
                              std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 3]) << 24
                        : 0;
  }
  std::uint16_t U16(std::size_t at) const {
    return Holds(at, 2) ? std::uint16_t(data[at] | data[at + 1] << 8) : 0;
  }
  std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
};

// The information header that starts a device-independent bitmap.
struct InfoHeader {
  std::size_t size;
  int width;
  int height;  // negative: the top row first
  int bitCount;
  std::size_t colors;
};

std::optional<InfoHeader> ReadInfoHeader(const Bytes& b, std::size_t at) {
  // Read before any check: a field past the end gives 0, and a size of 0 fails the test below.
  const InfoHeader h{b.U32(at), b.S32(at + 4), b.S32(at + 8), b.U16(at + 14), b.U32(at + 32)};
  // Longer headers pass too, so the palette must be sought at h.size, not at a fixed 40.
  if (h.size < kInfoHeaderSize || !b.Holds(at, h.size) || b.U16(at + 12) != 1 ||
      b.U32(at + 16) != kUncompressed || h.width <= 0 || h.height == 0) {
    return std::nullopt;
  }
  return h;
}

// Palette entries are blue, green, red and a spare byte.
std::optional<std::vector<TPixel>> ReadPalette(const Bytes& b, std::size_t at, std::size_t count) {
  if (!b.Holds(at, 4 * count)) return std::nullopt;
  std::vector<TPixel> palette(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = at + 4 * i;
    // The spare byte is ignored and every colour made opaque.
    palette[i] = 0xFF000000 | TPixel(b.data[entry + 2]) << 16 | TPixel(b.data[entry + 1]) << 8 |
                 TPixel(b.data[entry]);
  }
  return palette;
}

// Rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitCount) {
  // Five pixels of 8 bits are 40 bits: (40 + 31) / 32 = 2 words, so 8 bytes.
  return (std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4;
}

// Bit-packed values of one row, the leftmost in the high bits.
int ValueAt(const std::uint8_t* row, int x, int bitCount) {
  const int bit = x * bitCount;
  // For x = 10 at 1 bit, this is byte 1 shifted right by 5. Widths of 1 and 4 bits never straddle
  // two bytes.
  return row[bit / 8] >> (8 - bitCount - bit % 8) & ((1 << bitCount) - 1);
}

}  // namespace

TBitmap DecodeBitmap(std::span<const std::uint8_t> bytes) {
  const Bytes b{bytes};
  const bool file = b.Holds(0, kFileHeaderSize) && bytes[0] == 'B' && bytes[1] == 'M';
  const std::size_t info = file ? kFileHeaderSize : 0;
  const auto header = ReadInfoHeader(b, info);
  if (!header || header->bitCount != 8 || header->colors > 256) return {};
  // A count of 0 means the full palette.
  const std::size_t colors = header->colors ? header->colors : 256;
  const auto palette = ReadPalette(b, info + header->size, colors);
  if (!palette) return {};
  // A file states where its pixels start; in the packed form they follow the palette directly.
  const std::size_t bits = file ? b.U32(10) : info + header->size + 4 * colors;
  const int width = header->width;
  // Must come before the negation, which would overflow for this value.
  if (header->height == std::numeric_limits<std::int32_t>::min()) return {};
  const int height = header->height < 0 ? -header->height : header->height;
  const std::size_t stride = RowBytes(width, 8);
  if (!b.Holds(bits, stride * std::size_t(height))) return {};
  std::vector<std::uint8_t> indices(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    // Of three bottom-up rows, output row 0 is stored row 2.
    const int stored = header->height < 0 ? y : height - 1 - y;
    const auto row = bytes.subspan(bits + std::size_t(stored) * stride, std::size_t(width));
    std::copy(row.begin(), row.end(), indices.begin() + std::ptrdiff_t(y) * width);
  }
  return TBitmap::FromIndexed(width, height, std::move(indices), *palette);
}

// The directory names the image's place in the file; an image alone starts with its
// header's size, which no directory's first word (always 0) can be.
TIcon DecodeIcon(std::span<const std::uint8_t> bytes) {
  const Bytes file{bytes};
  // The first entry starts at byte 6, with its size 8 and its offset 12 bytes further on, hence 14
  // and 18.
  const bool directory = file.U16(0) == 0 && file.U16(2) == 1 && file.U16(4) >= 1;
  const std::size_t size = directory ? file.U32(14) : bytes.size();
  const std::size_t offset = directory ? file.U32(18) : 0;
  if (!file.Holds(offset, size)) return {};
  // From here on, offsets count from the image's own header.
  const Bytes b{bytes.subspan(offset, size)};
  const auto header = ReadInfoHeader(b, 0);
  // The height counts the colour image and the mask below it.
  if (!header || header->bitCount != 4 || header->height <= 0 || header->height % 2 != 0 ||
      header->colors > 16) {
    return {};
  }
  const std::size_t colors = header->colors ? header->colors : 16;
  auto palette = ReadPalette(b, header->size, colors);
  if (!palette) return {};
  // A 4-bit value can reach 15 even when the palette is shorter, so the missing entries become
  // black and the lookup stays inside.
  palette->resize(16, PixelOf(clBlack));
  const int width = header->width;
  // A stated height of 64 means 32 rows of colour and 32 of mask.
  const int height = header->height / 2;
  const std::size_t colourStride = RowBytes(width, 4);
  const std::size_t maskStride = RowBytes(width, 1);
  const std::size_t colourBits = header->size + 4 * colors;
  const std::size_t maskBits = colourBits + colourStride * std::size_t(height);
  // The mask comes last, so this one check covers the colour rows as well.
  if (!b.Holds(maskBits, maskStride * std::size_t(height))) return {};
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const std::size_t stored = std::size_t(height - 1 - y);  // the bottom row first
    const std::uint8_t* colour = b.data.data() + colourBits + stored * colourStride;
    const std::uint8_t* mask = b.data.data() + maskBits + stored * maskStride;
    for (int x = 0; x < width; ++x) {
      const int index = ValueAt(colour, x, 4);
      const bool transparent = ValueAt(mask, x, 1) != 0;
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          transparent ? 0 : (*palette)[std::size_t(index)];
    }
  }
  return TIcon(width, height, std::move(pixels));
}
