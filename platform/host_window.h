// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Drawing into another program's window instead of a window of our own: a screen-saver
// daemon's window, or the preview of its settings.
#pragma once

#include <cstdint>

// A window as the window system numbers it; kRootWindow is the screen's own.
using TWindowId = std::uint64_t;
inline constexpr TWindowId kRootWindow = 0;

// Makes the window the program's host, for as long as it runs: Screen reports the host's
// size as the screen's, and the forms shown from then on put their client area inside it,
// kept at its size, with no frame, no pointer of their own and no input (the host owns
// keyboard and mouse). A change of the host's size resizes them, which raises OnResize;
// the host's destruction closes the main form. An error box becomes one line on standard
// error, as there is no one to press its OK.
// False, after one line on standard error, when the window system knows no such window.
bool HostIn(TWindowId window);

// True once HostIn has succeeded.
bool Hosted();

// The forms shown from then on are owned by that window and modal to it: no taskbar
// button of their own, and the owner takes no input while one shows. A window the system
// does not know leaves them unowned.
void OwnBy(TWindowId owner);
