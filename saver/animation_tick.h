// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The steps of one animation tick, in the order TimerEarthTimer takes them.
#pragma once

#include "platform/graphics.h"
#include "saver/frame_rect.h"

#include <cstdint>

// Free pixels kept around the picture's old and new places.
constexpr int kFrameMargin = 8;

// Bounces from one scene change to the tick before the next.
constexpr std::int16_t kBouncesPerScene = 2;

// Turns the picture round at an edge of one axis; true when it hit one. Off the top or
// left it lands its new speed inside, past the bottom or right flush with the edge. A
// tick tests only one of the two edges.
bool BounceOffEdges(std::int16_t& pos, std::int16_t& delta, int pictureSide, int clientSide);

// What the tick redraws: the picture's old and new places with the margin round them.
TFrameRect FrameRectFor(int oldX, int oldY, int newX, int newY, int pictureWidth,
                        int pictureHeight);

// Sizes the frame's bitmap to the rectangle, all black, with a solid black brush.
void MakeBlackFrame(TBitmap& frameBitmap, const TFrameRect& frame);

// True when the scene is to change; until then each tick with a bounce takes one off the
// countdown.
bool CountDownToSceneChange(std::int16_t& bounceCountdown, bool bounced);

// Pictures 1 to pictureCount in turn.
std::int16_t NextCycleIndex(std::int16_t cycleIndex, int pictureCount);
