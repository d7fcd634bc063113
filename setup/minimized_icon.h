// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The icons that take turns as the application's icon while it is minimized.
#pragma once

#include <iterator>

class Tf_ScreenSaver;

// The program's own icon, and icons 1..kMinimizedIconCount in the order they are shown
// (the disc at the left, top, right and bottom edge, so it circles clockwise), by their
// names among the icons the program carries.
inline constexpr const char* kMainIconFile = "mainicon";
inline constexpr const char* kMinimizedIconFiles[] = {"icon1", "icon2", "icon3", "icon4"};
inline constexpr int kMinimizedIconCount = int(std::size(kMinimizedIconFiles));

// How long each icon shows: TimerIcon's interval.
inline constexpr int kMinimizedIconStepMilliseconds = 1000;

// Loads the icons into their holders.
// Writes: Icon1 .. Icon<kMinimizedIconCount>.
void LoadIcons(Tf_ScreenSaver& form);

// One tick of TimerIcon: while the application is minimized its icon becomes a copy of
// icon IconIndex, and IconIndex moves on to the next, after the last to the first;
// otherwise nothing.
// Reads: MinimizedIcons. Writes: IconIndex, the application's icon.
void ShowNextMinimizedIcon();
