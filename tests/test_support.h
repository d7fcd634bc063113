// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Small helpers the tests share: a directory of their own, little-endian fields of a
// file's bytes, bitmaps to draw with, and pixels taken out of a bitmap.
#pragma once

#include "platform/graphics.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// A fresh directory under the system's temporary one, removed with all it holds when the
// test is done; its path is empty when none could be made.
class TempDir {
 public:
  TempDir() {
    std::mt19937_64 random{std::random_device{}()};
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    for (int attempt = 0; attempt < 100 && path_.empty() && !error; ++attempt) {
      const std::filesystem::path dir = base / ("kestrava-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(dir, error)) path_ = dir.string();
    }
  }
  ~TempDir() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool Valid() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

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

// A picture of distinct colours, so a test sees which pixels an AND kept.
inline TBitmap Stripes(int w, int h) {
  TBitmap bitmap;
  bitmap.SetWidth(w);
  bitmap.SetHeight(h);
  for (int y = 0; y < h; ++y) {
    bitmap.Canvas().Brush.Color = TColor(0x102030 + 0x030201 * y);
    bitmap.Canvas().FillRect(Rect(0, y, w, y + 1));
  }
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
