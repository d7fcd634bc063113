// For load measurements: with NAME_FIRST_PAINT in the environment, NAME being the
// program's name in capitals, the time of the program's first paint on the screen goes to
// stderr, in nanoseconds of the real-time clock.
#pragma once

void NoteFirstPaint();
