// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Qt's own connection to the X server, for the parts of the backend that ask the server
// directly.
#pragma once

#include <xcb/xcb.h>

// Qt's connection; none where Qt does not run on X11 (the offscreen platform, Wayland).
xcb_connection_t* QtXcbConnection();

// A connection of our own to the display Qt is on, whose events nobody else reads; none
// where Qt does not run on X11 or the display takes no second connection. The caller
// disconnects it.
xcb_connection_t* NewXcbConnection();
