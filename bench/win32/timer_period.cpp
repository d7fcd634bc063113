// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The animation timer's period as the message loop delivers it, for Windows, where a
// timer of the window system would round 40 ms up to the next tick of its 15.6 ms clock.
//
//   timer_period.exe [INTERVAL_MS [TICKS [modal]]]   prints the mean, least and greatest period
//
// With "modal" the ticks are counted while a message box is up, whose own loop runs them.
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/win32/backend_state.h"
#include "platform/win32/win32_handles.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

int main(int argc, char** argv) {
  const int interval = argc > 1 ? std::atoi(argv[1]) : 40;
  const int ticks = argc > 2 ? std::atoi(argv[2]) : 250;
  const bool modal = argc > 3 && std::strcmp(argv[3], "modal") == 0;
  constexpr wchar_t kBox[] = L"timer_period";
  Application.Initialize(argc, argv);
  std::vector<double> periods;
  auto last = std::chrono::steady_clock::now();
  TTimer timer;
  timer.SetInterval(interval);
  timer.OnTimer = [&](TObject*) {
    const auto now = std::chrono::steady_clock::now();
    periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    if (int(periods.size()) != ticks) return;
    if (HWND box = modal ? FindWindowW(nullptr, kBox) : nullptr) {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
      Application.Terminate();
    }
  };
  last = std::chrono::steady_clock::now();
  if (modal) {
    MessageBoxW(nullptr, L"Counting the ticks in this box's loop", kBox, MB_OK);
  } else {
    Application.Run();
  }
  const double mean = std::accumulate(periods.begin(), periods.end(), 0.0) / periods.size();
  std::printf("%d ticks of %d ms (%s timer%s): mean %.3f ms, least %.3f, greatest %.3f\n", ticks,
              interval, State().highResolution ? "high-resolution" : "system clock",
              modal ? ", in a message box" : "", mean,
              *std::min_element(periods.begin(), periods.end()),
              *std::max_element(periods.begin(), periods.end()));
  return 0;
}
