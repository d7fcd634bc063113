// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Every monitor but the primary one, covered while the saver runs.
#include "platform/win32/backend.h"

#include "platform/application.h"

#include <windows.h>

#include <windowsx.h>

namespace {

// The handle is zero until SetShown stores it after creation, so messages sent during
// CreateWindowExW find a null form.
HWND FormOf(HWND cover) {
  return reinterpret_cast<HWND>(GetWindowLongPtrW(cover, GWLP_USERDATA));
}

// What is typed or moved on a cover reaches the form as its own, in its client
// coordinates, so the saver's rules hold across the monitors.
LRESULT CALLBACK CoverProcedure(HWND cover, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Returning TRUE ends the cursor processing, so the pointer stays hidden over a cover.
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return TRUE;
    case WM_CHAR:
      return SendMessageW(FormOf(cover), WM_CHAR, wParam, lParam);
    case WM_MOUSEMOVE: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(cover, &at);
      ScreenToClient(FormOf(cover), &at);
      // Covers left of or above the form give negative coordinates. The casts keep the low 16
      // bits, so -1820 is read back as -1820 by GET_X_LPARAM.
      return SendMessageW(FormOf(cover), WM_MOUSEMOVE, wParam,
                          MAKELPARAM(WORD(SHORT(at.x)), WORD(SHORT(at.y))));
    }
  }
  return DefWindowProcW(cover, message, wParam, lParam);
}

LPCWSTR CoverWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = CoverProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = L"TMonitorCover";
  return RegisteredWindowClass(wc);
}

}  // namespace

// The covers have no parent or owner window to take them along, so they are destroyed here.
TMonitorCovers::~TMonitorCovers() {
  SetShown(false);
}

// Old covers go first in either case, so a repeated call with true rebuilds them instead of
// doubling them.
void TMonitorCovers::SetShown(bool shown) {
  for (HWND cover : covers_) DestroyWindow(cover);
  covers_.clear();
  shown_ = shown;
  if (!shown) return;
  const std::vector<RECT> monitors = DeviceMonitors();
  // Entry 0 gets no cover; with a single monitor the loop makes none.
  for (std::size_t i = 1; i < monitors.size(); ++i) {
    const RECT& m = monitors[i];
    HWND cover =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, CoverWindowClass(), L"",
                        WS_POPUP | WS_VISIBLE, m.left, m.top, m.right - m.left, m.bottom - m.top,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(cover, GWLP_USERDATA, LONG_PTR(form_));
    covers_.push_back(cover);
  }
}

// Rebuilds from the current monitor list, and does nothing while the covers are hidden.
void TMonitorCovers::Refresh() {
  if (shown_) SetShown(true);
}
