// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "saver/animation_tick.h"

#include "saver/saver_start.h"

#include <algorithm>

bool BounceOffEdges(std::int16_t& pos, std::int16_t& delta, int pictureSide, int clientSide) {
  if (pos < 0) {
    delta = RandomSpeed();
    pos = delta;
    return true;
  }
  if (pos + pictureSide > clientSide) {
    delta = static_cast<std::int16_t>(-RandomSpeed());
    // With a picture 40 wide in a client of 600, 561 goes back to 560, which no longer counts as
    // past the edge.
    pos = static_cast<std::int16_t>(clientSide - pictureSide);
    return true;
  }
  return false;
}

TFrameRect FrameRectFor(int oldX, int oldY, int newX, int newY, int pictureWidth,
                        int pictureHeight) {
  // A move from 300 to 301 at width 40 gives bounds 292 and 349.
  return {static_cast<std::int16_t>(std::min(oldX, newX) - kFrameMargin),
          static_cast<std::int16_t>(std::min(oldY, newY) - kFrameMargin),
          static_cast<std::int16_t>(std::max(oldX, newX) + pictureWidth + kFrameMargin),
          static_cast<std::int16_t>(std::max(oldY, newY) + pictureHeight + kFrameMargin)};
}

// A new bitmap is black already: a fill would write the black once more, and the picture
// drawn into the frame later has the black written only around it.
void MakeBlackFrame(TBitmap& frameBitmap, const TFrameRect& frame) {
  frameBitmap.SetWidth(frame.Width());
  frameBitmap.SetHeight(frame.Height());
  TCanvas& canvas = frameBitmap.Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clBlack;
}

bool CountDownToSceneChange(std::int16_t& bounceCountdown, bool bounced) {
  // Tested before the decrement, so a countdown of 2 lasts through two bounces; the caller must
  // reload it, or every later call returns true.
  if (bounceCountdown == 0) return true;
  if (bounced) --bounceCountdown;
  return false;
}

std::int16_t NextCycleIndex(std::int16_t cycleIndex, int pictureCount) {
  const int next = cycleIndex + 1;
  return next > pictureCount ? 1 : static_cast<std::int16_t>(next);
}
