// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The blank pointer of the saver's windows on Wayland.
#pragma once

// Qt's Wayland plugin hands a window's pointer to the compositor only when it changes
// while the pointer is over one of the program's windows, so a window made blank before
// the pointer first entered would show the compositor's arrow. From this call on, a
// blank window makes its pointer blank again on every enter. Elsewhere it does nothing.
void KeepBlankPointersBlank();
