// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The star field behind the picture.
//
// Each tick every star belongs to exactly one of two operations: a star that touches
// the tick's frame is repainted inside the frame, one wholly outside it may twinkle on
// the surface. So the frame's copy never covers a fresh twinkle.
#pragma once

#include "platform/graphics.h"
#include "saver/frame_rect.h"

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

// The zone in which the picture hides stars: a circle as wide as the picture, also for a
// picture that is higher or lower than it is wide.
struct TPictureCircle {
  int CenterX;
  int CenterY;
  double Radius;
};
TPictureCircle PictureCircle(int posX, int posY, int pictureWidth, int pictureHeight);

// White or silver; with colours, mostly those and now and then red, yellow, lime or teal.
TColor PickStarColor(bool useColors);

// A new field of starCount stars over the client area, none drawn yet.
void GenerateStars(TStars& stars, int starCount, int clientWidth, int clientHeight, bool useColors);

// Gives a few stars outside the frame a new colour and paints them on the surface.
void TwinkleStars(TStars& stars, int starCount, const TFrameRect& frame, TCanvas& surface,
                  bool useColors);

// Paints the stars that touch the frame into it, after the picture: in front of it when
// transparent, else only those clear of the picture's circle.
void DrawFrameStars(const TStars& stars, int starCount, TBitmap& frameBitmap,
                    const TFrameRect& frame, const TPictureCircle& picture, bool transparent);

// The star drawn as its box bounds it, filled and outlined in its colour.
void PaintStar(TCanvas& canvas, const TStar& star, int originX, int originY);
