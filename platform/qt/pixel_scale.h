// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A surface in the desktop's logical pixels shown on a window of more screen pixels (a
// scaled desktop): each window pixel shows the surface pixel it falls in, nearest
// neighbour, so that at a ratio of 2 one surface pixel becomes 2 x 2 window pixels and
// the stars stay crisp. Window column x shows surface column floor(x / ratio), row y row
// floor(y / ratio); window pixels past the surface's last show nothing of it.
#pragma once

#include "platform/graphics.h"

#include <cstddef>
#include <vector>

class TPixelScale {
 public:
  TPixelScale() = default;
  TPixelScale(double ratio, int width, int height);

  double Ratio() const { return ratio_; }
  bool Identity() const { return ratio_ == 1; }
  // The surface's size, and the window pixels that show it.
  int SurfaceWidth() const { return int(firstColumn_.size()) - 1; }
  int SurfaceHeight() const { return int(firstRow_.size()) - 1; }
  int Width() const { return int(column_.size()); }
  int Height() const { return int(row_.size()); }

  // The window pixels that show this part of the surface.
  TRect ToWindow(const TRect& r) const;
  // The surface pixels that a part of the window shows.
  TRect ToSurface(const TRect& r) const;

  // Writes the window pixels that show the surface's part r into `to`, rows `stride`
  // pixels apart, the window being `width` x `height` (a part beyond it is cut off).
  void Copy(const TPixelRows& from, const TRect& r, TPixel* to, std::size_t stride, int width,
            int height) const;

 private:
  double ratio_ = 1;
  std::vector<int> column_, row_;            // the surface column or row each window one shows
  std::vector<int> firstColumn_, firstRow_;  // each surface one's first window one, and the end
};
