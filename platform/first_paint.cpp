#include "platform/first_paint.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

void NoteFirstPaint() {
  static bool noted = false;
  if (noted) return;
  noted = true;
  if (!std::getenv("KESTRAVA_FIRST_PAINT")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first-paint %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
}
