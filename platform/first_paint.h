// For load measurements: with KESTRAVA_FIRST_PAINT in the environment, the time of the
// program's first paint on the screen goes to stderr, in nanoseconds of the real-time
// clock.
#pragma once

void NoteFirstPaint();
