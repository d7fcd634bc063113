// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the window manager will draw around a window, asked before the window is shown.
#pragma once

#include <QMargins>
#include <QPoint>

#include <optional>

class QWidget;

// The frame the window manager gives this window with its present hints, or none where
// the window system cannot tell (another platform, or no window manager answering).
std::optional<QMargins> RequestFrameExtents(QWidget* window);

// Where the frame of a shown window stands now, as the X server has it; none elsewhere.
std::optional<QPoint> CurrentFramePosition(QWidget* window);

// Gives a shown window the keyboard focus at once, from the X server itself, without
// waiting for the window manager to answer a request; false where the window system
// offers no such thing, and the caller asks Qt instead.
bool TakeFocusNow(QWidget* window);
