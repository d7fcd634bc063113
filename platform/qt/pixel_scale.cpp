// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/pixel_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The surface index each window index shows, and the first window index of each surface
// index (one more at the end: the window's count).
void Map(double ratio, int count, std::vector<int>& shown, std::vector<int>& first) {
  shown.clear();
  first.assign(1, 0);
  // At ratio 1.5 and count 2, x = 0, 1, 2 show 0, 0, 1 and x = 3 ends the loop, so first becomes
  // 0, 2, 3.
  for (int x = 0;; ++x) {
    const int s = int(std::floor(x / ratio));
    if (s >= count) break;
    while (int(first.size()) <= s) first.push_back(x);
    shown.push_back(s);
  }
  while (int(first.size()) <= count) first.push_back(int(shown.size()));
}

int Clamped(int v, int count) {
  return std::clamp(v, 0, count);
}

}  // namespace

// A ratio of zero or below becomes 1: with a negative one Map's loop would never reach count.
TPixelScale::TPixelScale(double ratio, int width, int height) : ratio_(ratio > 0 ? ratio : 1) {
  Map(ratio_, std::max(width, 0), column_, firstColumn_);
  Map(ratio_, std::max(height, 0), row_, firstRow_);
}

TRect TPixelScale::ToWindow(const TRect& r) const {
  const int w = SurfaceWidth();
  const int h = SurfaceHeight();
  return Rect(firstColumn_[Clamped(r.Left, w)], firstRow_[Clamped(r.Top, h)],
              firstColumn_[Clamped(r.Right, w)], firstRow_[Clamped(r.Bottom, h)]);
}

TRect TPixelScale::ToSurface(const TRect& r) const {
  const int w = Width();
  const int h = Height();
  const int left = Clamped(r.Left, w);
  const int top = Clamped(r.Top, h);
  const int right = Clamped(r.Right, w);
  const int bottom = Clamped(r.Bottom, h);
  if (right <= left || bottom <= top) return Rect(0, 0, 0, 0);
  // The last pixel inside is looked up, then one added: at ratio 2, window columns 1 to 3 give
  // surface columns 0 to 2.
  return Rect(column_[left], row_[top], column_[right - 1] + 1, row_[bottom - 1] + 1);
}

void TPixelScale::Copy(const TPixelRows& from, const TRect& r, TPixel* to, std::size_t stride,
                       int width, int height) const {
  const TRect all = ToWindow(r);
  const int left = all.Left;
  const int right = std::min(all.Right, width);
  const int bottom = std::min(all.Bottom, height);
  if (right <= left) return;
  const std::size_t bytes = std::size_t(right - left) * sizeof(TPixel);
  for (int y = all.Top; y < bottom; ++y) {
    TPixel* line = to + std::size_t(y) * stride;
    // The window rows that show one surface row are the same: the first is copied.
    if (y > all.Top && row_[y] == row_[y - 1]) {
      // The row one stride back was filled by this same call, as y is past all.Top.
      std::memcpy(line + left, line - stride + left, bytes);
      continue;
    }
    const TPixel* source = from.Row(row_[y]);
    for (int x = left; x < right; ++x) line[x] = source[column_[x]];
  }
}
