// The star field behind the picture.
#pragma once

#include "platform/graphics.h"

#include <array>
#include <cstdint>

struct TStar {
  std::int16_t Left;
  std::int16_t Top;
  std::int16_t Right;   // Left + size
  std::int16_t Bottom;  // Top + size
  double CenterX;       // every value a multiple of 0.5, held exactly
  double CenterY;
  double Radius;  // (size + 1) / 2, for the test against the picture's circle
  TColor Color;
};

constexpr int kMaxStars = 500;
using TStars = std::array<TStar, kMaxStars>;
