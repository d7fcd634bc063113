// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// For load measurements: with NAME_FIRST_PAINT in the environment, NAME being the
// program's name in capitals, the time its toolkit has started (the application object
// made, with its display connection) and the time of the program's first paint on the
// screen go to stderr, in nanoseconds of the real-time clock.
#pragma once

void NoteToolkitStarted();
void NoteFirstPaint();
