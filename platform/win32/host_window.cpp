// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Win32 side of drawing into a host's window: the preview of Windows' screen-saver
// settings, which names its window with "/p HWND"; and the owner of the setup that
// their "Settings..." starts.
#include "platform/host_window.h"
#include "platform/program_identity.h"

#include "platform/win32/backend.h"
#include "platform/win32/backend_state.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

// The screen's own window is no host here: Windows has no desktop window to draw on.
bool HostIn(TWindowId window) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
  if (window == kRootWindow || !IsWindow(hwnd)) {
    std::fprintf(stderr, "%s: there is no window 0x%llx to draw in\n",
                 ProgramIdentity().Name.c_str(), static_cast<unsigned long long>(window));
    return false;
  }
  State().host = hwnd;
  return true;
}

bool Hosted() {
  return State().host != nullptr;
}

HWND HostWindow() {
  return State().host;
}

SIZE HostClientSize() {
  RECT client{};
  GetClientRect(State().host, &client);
  return SIZE{client.right, client.bottom};
}

void OwnBy(TWindowId owner) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
  State().owner = IsWindow(hwnd) ? hwnd : nullptr;
}

// An owned window has no taskbar button; the owner waits, disabled, as for a modal dialog.
// An owner that was disabled already stays so when the form goes: it is not ours to enable.
void BecomeOwned(HWND window) {
  if (!State().owner || !IsWindow(State().owner)) return;
  SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(State().owner));
  if (IsWindowEnabled(State().owner)) {
    EnableWindow(State().owner, FALSE);
    State().ownerDisabled = true;
  }
}

// Before the owned window goes, so that the owner is the one activated next.
void ReleaseOwner() {
  if (State().ownerDisabled && State().owner && IsWindow(State().owner))
    EnableWindow(State().owner, TRUE);
  State().ownerDisabled = false;
}
