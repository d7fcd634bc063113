#include "platform/first_paint.h"

#include "platform/program_identity.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Only the program's first paint is of interest.
struct TFirstPaint {
  bool Noted = false;
};
TFirstPaint firstPaint;

// NAME_FIRST_PAINT, for the program's name in capitals.
std::string FirstPaintVariable() {
  std::string name = ProgramIdentity().Name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return name + "_FIRST_PAINT";
}

}  // namespace

void NoteFirstPaint() {
  if (firstPaint.Noted) return;
  firstPaint.Noted = true;
  if (!std::getenv(FirstPaintVariable().c_str())) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first-paint %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
}
