// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Whether the program can reach its window system at all, asked before Qt is started.
#pragma once

// False, after one line on stderr naming the display, when the window system is X11 and
// its display cannot be opened; Qt would abort there. The display and the platform are
// Qt's: its -display and -platform options, else DISPLAY and QT_QPA_PLATFORM. Other
// platforms (offscreen, Wayland) are left to Qt. A run that needs X11 (one that draws in
// another program's window) makes Qt take X11 unless -platform names another, in a
// Wayland session too, where only Xwayland can serve it.
bool WindowSystemReachable(int argc, char** argv, bool needsX11);
