// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// All the Win32 backend keeps for the application's life: Application.Backend().
#pragma once

#include "platform/application.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class TFormWindow;
struct TNativeTimer;

struct TBackendState {
  HICON icon = nullptr;                      // the application's, as the windows show it
  std::vector<TNativeTimer*> runningTimers;  // in the order they started
  WPARAM lastRun = 0;                        // the number of the latest start of a timer
  HWND timerWindow = nullptr;                // where the timers' ticks are posted
  // The timers are the high-resolution kind (Windows 10 1803 and later); elsewhere they
  // tick on the system clock, which the program asks to run at 1 ms.
  bool highResolution = false;
  int nextControlId = 1000;  // past the dialog's IDOK and IDCANCEL
  // Every font the controls use, made once for each DPI.
  std::map<std::tuple<std::string, int, int>, HFONT> fonts;
  std::vector<TFormWindow*> formWindows;  // every form's window, in the order they were made
  HWND host = nullptr;                    // while hosted
  HWND owner = nullptr;                   // the setup's, when the settings of Windows start it
  bool ownerDisabled = false;             // by the form shown owned
};

inline TBackendState& State() {
  return Application.Backend();
}
