// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/saver_start.h"

#include "platform/controls.h"
#include "saver/random.h"
#include "saver/starfield.h"

#include <algorithm>
#include <cmath>

namespace {

// Every record for the screen, or half of them.
constexpr int kFewerStars = kMaxStars / 2;
constexpr double kRoomFactor = 1.25;

}  // namespace

void CutPictureToCircle(TImage& earth) {
  const int w = earth.Width();
  const int h = earth.Height();
  TBitmap mask;
  mask.SetWidth(w);
  mask.SetHeight(h);
  TCanvas& maskCanvas = mask.Canvas();
  maskCanvas.Brush.Color = clBlack;
  maskCanvas.Brush.Style = bsSolid;
  maskCanvas.FillRect(Rect(0, 0, w, h));
  // The default pen outlines the disc in black, so the outline is cut away too.
  maskCanvas.Brush.Color = clWhite;
  maskCanvas.Ellipse(0, 0, w, h);
  TCanvas& picture = earth.PictureBitmap().Canvas();
  picture.CopyMode = cmSrcAnd;
  picture.Draw(0, 0, mask);
}

std::int16_t RandomSpeed() {
  return Random(8) == 0 ? 2 : 1;
}

// Random takes the difference as a 16-bit range and gives 0 for one of 0 or less.
std::int16_t RandomStart(int clientSide, int pictureSide) {
  return Random(static_cast<std::int16_t>(clientSide - pictureSide));
}

std::int16_t RandomDirection(std::int16_t speed) {
  return Random(2) == 0 ? static_cast<std::int16_t>(-speed) : speed;
}

int TimerInterval(bool fast) {
  return fast ? kTickMilliseconds / 2 : kTickMilliseconds;
}

std::int16_t ScaledStarCount(bool useMoreStars, int clientWidth, int clientHeight, int screenWidth,
                             int screenHeight) {
  const double screenArea = double(screenWidth) * double(screenHeight);
  if (screenArea <= 0) return 0;
  const int base = useMoreStars ? kMaxStars : kFewerStars;
  // A window bigger than the screen (a size stored on a larger one) would ask for more
  // stars than there are records.
  const double scaled =
      std::nearbyint(base * (double(clientWidth) * double(clientHeight)) / screenArea);
  return static_cast<std::int16_t>(std::clamp(scaled, 0.0, double(kMaxStars)));
}

bool ClientTooSmallFor(int clientSide, int pictureSide) {
  return clientSide < pictureSide * kRoomFactor;
}

int MinimumClientSide(int pictureSide) {
  return static_cast<int>(std::nearbyint(pictureSide * kRoomFactor));
}
