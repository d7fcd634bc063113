// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/starfield.h"

#include "saver/random.h"

#include <algorithm>

namespace {

// No operation reaches past the records, whatever count it is given.
int UsableCount(int starCount) {
  return std::clamp(starCount, 0, kMaxStars);
}

// The 40 coloured draws: ranges of r, first value of each.
struct TColorBand {
  int first;
  TColor color;
};
constexpr std::array<TColorBand, 6> kColorBands{{
    {0, clSilver},
    {11, clWhite},
    {31, clRed},
    {32, clYellow},
    {38, clLime},
    {39, clTeal},
}};

bool Within(int value, int low, int high) {
  return low <= value && value <= high;
}

bool WhollyOutside(const TStar& s, const TFrameRect& frame) {
  return s.Right < frame.Left || s.Left > frame.Right || s.Bottom < frame.Top ||
         s.Top > frame.Bottom;
}

bool TouchesFrame(const TStar& s, const TFrameRect& frame) {
  const bool across =
      Within(s.Left, frame.Left, frame.Right) || Within(s.Right, frame.Left, frame.Right);
  if (!across) return false;
  return Within(s.Top, frame.Top, frame.Bottom) || Within(s.Bottom, frame.Top, frame.Bottom);
}

// Every value is a whole number or a half, so the squares are exact and comparing them
// is the comparison of the distance; a disc that only touches the circle is hidden.
bool ClearOfPicture(const TStar& s, const TPictureCircle& picture) {
  const double dx = s.CenterX - picture.CenterX;
  const double dy = s.CenterY - picture.CenterY;
  const double reach = picture.Radius + s.Radius;
  return dx * dx + dy * dy > reach * reach;
}

}  // namespace

TPictureCircle PictureCircle(int posX, int posY, int pictureWidth, int pictureHeight) {
  return {posX + pictureWidth / 2, posY + pictureHeight / 2, pictureWidth / 2.0};
}

TColor PickStarColor(bool useColors) {
  if (!useColors) return Random(2) == 0 ? clWhite : clSilver;
  const int r = Random(40);
  TColor color = clSilver;
  for (const TColorBand& band : kColorBands) {
    if (r >= band.first) color = band.color;
  }
  return color;
}

void GenerateStars(TStars& stars, int starCount, int clientWidth, int clientHeight,
                   bool useColors) {
  const int count = UsableCount(starCount);
  for (int i = 0; i < count; ++i) {
    TStar& s = stars[i];
    s.Left = Random(static_cast<std::int16_t>(clientWidth));
    s.Top = Random(static_cast<std::int16_t>(clientHeight));
    // Mostly specks of 1 or 2 pixels; one in forty is 3 to 7 across.
    const int size = Random(40) != 0 ? Random(2) + 1 : Random(5) + 3;
    s.Right = static_cast<std::int16_t>(s.Left + size);
    s.Bottom = static_cast<std::int16_t>(s.Top + size);
    s.CenterX = (s.Left + s.Right) / 2.0;
    s.CenterY = (s.Top + s.Bottom) / 2.0;
    s.Radius = (s.Right - s.Left + 1) / 2.0;
    s.Color = PickStarColor(useColors);
  }
}

void PaintStar(TCanvas& canvas, const TStar& star, int originX, int originY) {
  canvas.Brush.Color = star.Color;
  canvas.Pen.Color = star.Color;
  canvas.Ellipse(star.Left - originX, star.Top - originY, star.Right - originX,
                 star.Bottom - originY);
}

// A pick that lands inside the frame is spent: the frame repaints that star anyway.
void TwinkleStars(TStars& stars, int starCount, const TFrameRect& frame, TCanvas& surface,
                  bool useColors) {
  const int count = UsableCount(starCount);
  const int picks = Random(static_cast<std::int16_t>(count / 10));
  for (int pick = 0; pick < picks; ++pick) {
    TStar& s = stars[Random(static_cast<std::int16_t>(count))];
    if (!WhollyOutside(s, frame)) continue;
    s.Color = PickStarColor(useColors);
    PaintStar(surface, s, 0, 0);
  }
}

void DrawFrameStars(const TStars& stars, int starCount, TBitmap& frameBitmap,
                    const TFrameRect& frame, const TPictureCircle& picture, bool transparent) {
  const int count = UsableCount(starCount);
  TCanvas& canvas = frameBitmap.Canvas();
  for (int i = 0; i < count; ++i) {
    const TStar& s = stars[i];
    if (!TouchesFrame(s, frame)) continue;
    if (transparent || ClearOfPicture(s, picture)) PaintStar(canvas, s, frame.Left, frame.Top);
  }
}
