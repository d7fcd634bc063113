// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The part of the client area one tick redraws.
#pragma once

#include <cstdint>

// Client coordinates, every bound inclusive: Right is the last column covered and
// Bottom the last row. It may reach past the client area on any side.
struct TFrameRect {
  std::int16_t Left;
  std::int16_t Top;
  std::int16_t Right;
  std::int16_t Bottom;

  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};
