// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "unmanaged_under_wine.h"

#include <windows.h>

#include <string>

namespace {

// The program's own file name, which Wine's settings for one program are kept under.
std::wstring ProgramFileName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring full = path;
  return full.substr(full.find_last_of(L"\\/") + 1);
}

// True when the setting was made now, so that only a new process reads it.
bool LeaveWindowsUnmanaged() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return false;
  const std::wstring path = L"Software\\Wine\\AppDefaults\\" + ProgramFileName() + L"\\X11 Driver";
  wchar_t managed[4] = {};
  DWORD size = sizeof managed;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), L"Managed", RRF_RT_REG_SZ, nullptr, managed,
                   &size) == ERROR_SUCCESS &&
      std::wstring(managed) == L"N") {
    return false;
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"),
                 2 * sizeof(wchar_t));
  RegCloseKey(key);
  return true;
}

int RunAgain() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = GetCommandLineW();
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return int(code);
}

}  // namespace

std::optional<int> RunUnmanagedUnderWine() {
  if (!LeaveWindowsUnmanaged()) return std::nullopt;
  return RunAgain();
}
