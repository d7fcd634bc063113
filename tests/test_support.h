// Small helpers the tests share: little-endian fields of a file's bytes, bitmaps of one
// colour, and pixels taken out of a bitmap.
#pragma once

#include "platform/graphics.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// Little-endian fields at a byte offset.
inline std::uint32_t U32(const TBytes& b, std::size_t at) {
  return std::uint32_t(b.at(at)) | std::uint32_t(b.at(at + 1)) << 8 |
         std::uint32_t(b.at(at + 2)) << 16 | std::uint32_t(b.at(at + 3)) << 24;
}
inline std::uint16_t U16(const TBytes& b, std::size_t at) {
  return std::uint16_t(b.at(at) | b.at(at + 1) << 8);
}
inline std::uint8_t U8(const TBytes& b, std::size_t at) {
  return b.at(at);
}

inline TBitmap SolidBitmap(int w, int h, TColor color) {
  TBitmap bitmap;
  bitmap.SetWidth(w);
  bitmap.SetHeight(h);
  bitmap.Canvas().Brush.Color = color;
  bitmap.Canvas().FillRect(Rect(0, 0, w, h));
  return bitmap;
}

// Each pixel of a bitmap, row by row: a copy of its own, whatever the bitmap shares.
inline std::vector<TColor> Pixels(const TBitmap& bitmap) {
  std::vector<TColor> out;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.Pixel(x, y));
  }
  return out;
}

// Failure messages name sizes, not bytes.
inline void PrintTo(const TBitmap& bitmap, std::ostream* os) {
  *os << bitmap.Width() << " x " << bitmap.Height() << " bitmap";
}
inline void PrintTo(const TIcon& icon, std::ostream* os) {
  *os << icon.Width() << " x " << icon.Height() << " icon";
}
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
