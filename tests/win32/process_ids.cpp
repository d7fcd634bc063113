// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "process_ids.h"

#include <windows.h>

// Supplies two process ids, the caller's own and that of a short command started and waited for
// until it has ended, or 0 if it cannot start.
unsigned long ThisProcessId() {
  return GetCurrentProcessId();
}

unsigned long EndedProcessId() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // An array, since CreateProcessW may write to its command line.
  wchar_t line[] = L"cmd.exe /c exit";
  if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process)) {
    return 0;
  }
  // Without this wait the id could still name a running process.
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return process.dwProcessId;
}
