#include "platform/first_paint.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Only the program's first paint is of interest.
struct TFirstPaint {
  bool Noted = false;
};
TFirstPaint firstPaint;

}  // namespace

void NoteFirstPaint() {
  if (firstPaint.Noted) return;
  firstPaint.Noted = true;
  if (!std::getenv("KESTRAVA_FIRST_PAINT")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first-paint %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
}
