// The four icons that take turns as the application's icon while it is minimized.
#pragma once

class Tf_ScreenSaver;

// The icon files of the program's icon and of icons 1..4.
extern const char* const kMainIconFile;
extern const char* const kMinimizedIconFiles[4];

// Loads icons 1..4 into Icon1 .. Icon4.
void LoadIcons(Tf_ScreenSaver& form);

// One tick of TimerIcon: while the application is minimized its icon becomes a copy of
// icon IconIndex, and IconIndex moves on 1, 2, 3, 4, 1, ...; otherwise nothing.
void ShowNextMinimizedIcon();
