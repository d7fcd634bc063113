// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/first_paint.h"

#include "platform/program_identity.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Each moment is noted once.
struct TStamps {
  bool ToolkitStarted = false;
  bool FirstPaint = false;
};
TStamps stamps;

// NAME_FIRST_PAINT, for the program's name in capitals.
std::string FirstPaintVariable() {
  std::string name = ProgramIdentity().Name;
  // The lambda takes unsigned char because std::toupper is undefined for a negative char other
  // than EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return name + "_FIRST_PAINT";
}

// Sets the caller's flag before looking at the environment, so later calls return at once even
// when the first printed nothing.
void Note(bool& noted, const char* what) {
  if (noted) return;
  noted = true;
  // The variable's presence is enough; an empty value counts too.
  if (!std::getenv(FirstPaintVariable().c_str())) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The LL factor makes the sum at least 64 bits wide: 2 s and 5 ns print as 2000000005.
  std::fprintf(stderr, "%s %lld\n", what, now.tv_sec * 1000000000LL + now.tv_nsec);
}

}  // namespace

void NoteToolkitStarted() {
  Note(stamps.ToolkitStarted, "toolkit-started");
}

void NoteFirstPaint() {
  Note(stamps.FirstPaint, "first-paint");
}
