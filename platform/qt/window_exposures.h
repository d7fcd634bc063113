// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The parts of a window that the X server shows again after something covered them.
#pragma once

#include "platform/graphics.h"

#include <cstdint>
#include <functional>
#include <vector>

class QRect;
class QWidget;

// Calls `exposed` with each part of the window's client area that the window system
// reports exposed, before Qt brings back what its own copy of the window holds there.
// Nothing comes on platforms other than X11.
void WatchExposures(QWidget* window, std::function<void(const QRect&)> exposed);
void StopWatchingExposures(QWidget* window);

// The exposures of an X window, any client's, go to `exposed` instead of to Qt: all the
// parts of one series at once, after its last. Qt never hears of them, so it never paints
// the window. The window is asked for exposures if it was not yet.
void TakeExposures(std::uint32_t window,
                   std::function<void(const std::vector<TRect>& parts)> exposed);
void ReleaseExposures(std::uint32_t window);
