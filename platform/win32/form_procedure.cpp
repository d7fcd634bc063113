// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's window procedure: input, activation, focus, the close and the host's watch.
#include "platform/os/wide_text.h"
#include "platform/win32/form_window.h"

#include <windows.h>

#include <windowsx.h>

#include <string>

namespace {

void ForwardToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SendMessageW(window, message, wParam, lParam);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    ForwardToDescendants(child, message, wParam, lParam);
  }
}

void ReportToEventLog(const std::string& text) {
  HANDLE log = RegisterEventSourceW(nullptr, Wide(Application.Title).c_str());
  if (!log) return;
  const std::wstring wide = Wide(text);
  LPCWSTR strings[] = {wide.c_str()};
  ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
  DeregisterEventSource(log);
}

}  // namespace

LRESULT CALLBACK TFormWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* window = static_cast<TFormWindow*>(create->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(window));
  }
  TFormWindow* window = Of(hwnd);
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->Handle(message, wParam, lParam);
}

LRESULT TFormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) SyncClientSize();
      return 0;
    // The least size is the user's to meet; the program's own sizes hold however small, as
    // its resize handler keeps its minimum itself.
    case WM_WINDOWPOSCHANGING:
      if (programSizing_) return 0;
      break;
    case WM_GETMINMAXINFO:
      LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_MOUSEMOVE:
      TWindowEvents::PointerMoved(*form_, FloorToLogical(GET_X_LPARAM(lParam), dpi_),
                                  FloorToLogical(GET_Y_LPARAM(lParam), dpi_));
      return 0;
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(hwnd_);
      TWindowEvents::LeftButtonDown(*form_);
      return 0;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      RECT client{};
      GetClientRect(hwnd_, &client);
      TWindowEvents::LeftButtonUp(*form_, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                                  TSize{client.right, client.bottom});
      return 0;
    }
    // Only keys that type a character come as WM_CHAR; Delete and the arrows do not.
    case WM_CHAR: {
      const char32_t typed = char32_t(wParam);
      TWindowEvents::KeyDown(*form_, std::u32string_view(&typed, 1), false);
      return 0;
    }
    case WM_SETCURSOR:
      if (form_->cursor_ == crNone && LOWORD(lParam) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) focus_ = focus;
      } else {
        // A control of the form may hold the focus already: the show gave it one.
        const HWND focus = GetFocus();
        if (!focus || !IsChild(hwnd_, focus)) RestoreFocus();
        TWindowEvents::Activated(*form_);
      }
      return 0;
    // Every top-level window of the thread hears of it; the main form speaks for them.
    case WM_ACTIVATEAPP:
      if (!wParam && Application.MainForm == form_) TWindowEvents::ApplicationDeactivated();
      return 0;
    case WM_MOUSEACTIVATE:
      if (host_) return MA_NOACTIVATE;
      break;
    case WM_COMMAND:
      if (HandleControlCommand(hwnd_, wParam, lParam)) return 0;
      break;
    case WM_CLOSE:
      CloseSequence();
      return 0;
    case WM_QUERYENDSESSION:
      QueryEndSession();
      return TRUE;
    // A log-off that was called off leaves the user at the desktop to read what failed.
    case WM_ENDSESSION:
      if (endSessionFailure_ && !wParam) Application.ShowException(*endSessionFailure_);
      endSessionFailure_.reset();
      return 0;
    case WM_TIMER:
      if (wParam == kParentWatch) WatchHost();
      return 0;
    // The common controls hear of a new colour scheme from their parent; the panels
    // paint with the new colours.
    case WM_SYSCOLORCHANGE:
      for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ForwardToDescendants(child, message, wParam, lParam);
      }
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_DISPLAYCHANGE:
      FollowPrimaryMonitor();
      covers_.Refresh();
      break;
    // The form's own end destroys its window unheard; any other destruction (a host that
    // goes takes its children with it) closes the form.
    case WM_DESTROY:
      if (!form_->closing_) {
        TWindowEvents::Gone(*form_);
        covers_.SetShown(false);
      }
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// When the session ends only the main form's close query runs, as on the old desktop. A
// box would hold the log-off until someone pressed OK: a failure goes to the system's
// event log, and to a box only if the session goes on after all.
void TFormWindow::QueryEndSession() {
  if (Application.MainForm != form_ || !form_->OnCloseQuery) return;
  try {
    bool canClose = true;
    form_->OnCloseQuery(form_, canClose);
  } catch (const Exception& failure) {
    endSessionFailure_ = Exception(failure.what());
    ReportToEventLog(Application.Title + ": " + failure.what() + ".");
  }
}

void TFormWindow::CloseSequence() {
  if (form_->closing_ || !TWindowEvents::CloseAsked(*form_)) return;
  form_->visible_ = false;
  covers_.SetShown(false);
  ReleaseOwner();
  if (IsWindow(hwnd_)) {
    // The owner, as after a modal dialog, is the window the user is back in.
    const HWND owner = GetWindow(hwnd_, GW_OWNER);
    ShowWindow(hwnd_, SW_HIDE);
    if (owner && IsWindowEnabled(owner)) SetForegroundWindow(owner);
  }
}

void TFormWindow::WatchHost() {
  if (!host_) return;
  if (!IsWindow(host_)) {
    if (!form_->closing_) TWindowEvents::Gone(*form_);
    return;
  }
  RECT client{};
  GetClientRect(host_, &client);
  const SIZE now = ClientSize();
  if (now.cx != client.right || now.cy != client.bottom) {
    SetWindowPos(hwnd_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The control that had the focus gets it back, if it is still there to take it.
void TFormWindow::RestoreFocus() {
  if (focus_ && IsWindow(focus_) && IsChild(hwnd_, focus_) && IsWindowVisible(focus_)) {
    SetFocus(focus_);
  } else {
    FocusNative(FirstFocus(*form_));
  }
}

// Tab, Enter and Space for the controls, as a dialog has them; keys for the form itself
// stay its own, so a typed character reaches OnKeyPress.
bool HandleDialogKeys(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  for (TFormWindow* window : TFormWindow::Windows()) {
    if (msg.hwnd != window->hwnd_ && IsChild(window->hwnd_, msg.hwnd)) {
      return IsDialogMessageW(window->hwnd_, &msg);
    }
  }
  return false;
}
