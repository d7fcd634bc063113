// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Starting the animation: the disc cut, the random place and speeds, the star count,
// and the window's minimum size.
#pragma once

#include <cstdint>

class TImage;

constexpr int kTickMilliseconds = 80;

// ANDs the picture with a white disc inscribed in its box, on black; what lies on the
// disc's outline or outside it turns black. Cutting a cut picture changes nothing.
void CutPictureToCircle(TImage& earth);

// 2 with chance 1/8, else 1.
std::int16_t RandomSpeed();

// The picture's start on one axis, anywhere it fits whole; 0 when it does not fit.
std::int16_t RandomStart(int clientSide, int pictureSide);

// The speed, turned round with chance 1/2.
std::int16_t RandomDirection(std::int16_t speed);

int TimerInterval(bool fast);

// 500 or 250 stars for the whole screen, the client's share of it for a window, rounded
// half to even and never more than the star records hold.
std::int16_t ScaledStarCount(bool useMoreStars, int clientWidth, int clientHeight, int screenWidth,
                             int screenHeight);

// The window keeps a quarter of the picture's size free around it.
bool ClientTooSmallFor(int clientSide, int pictureSide);
int MinimumClientSide(int pictureSide);
