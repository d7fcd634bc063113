// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's window and the members of the form that are the window's.
#include "platform/form.h"

#include "platform/host_window.h"
#include "platform/os/wide_text.h"
#include "platform/win32/backend_state.h"
#include "platform/win32/form_window.h"
#include "platform/win32/win32_handles.h"

#include <windows.h>

#include <vector>

// The window starts as a hidden 1 by 1 pixel frame. TForm's constructor then attaches the canvas
// and syncs the client size, which gives the surface its first real size.
TFormWindow::TFormWindow(TForm* form) : form_(form), covers_(hwnd_) {
  hwnd_ = CreateWindowExW(ExStyleFor(form->borderStyle_), FormWindowClass(), L"",
                          StyleFor(form->borderStyle_) | WS_CLIPCHILDREN, 0, 0, 1, 1, nullptr,
                          nullptr, GetModuleHandleW(nullptr), this);
  // The DPI can be asked for only once the window exists. Conversions use this value until
  // ChangeDpi or HostForm replaces it.
  dpi_ = WindowDpi(hwnd_);
  if (HICON icon = ApplicationIcon()) {
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, LPARAM(icon));
  }
  Windows().push_back(this);
}

// Leaving the list first keeps FlushForms and ShowIconOnForms from reaching a dying window. The
// cleared user data makes Of return null for messages that DestroyWindow itself sends.
TFormWindow::~TFormWindow() {
  std::erase(Windows(), this);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

std::vector<TFormWindow*>& TFormWindow::Windows() {
  return State().formWindows;
}

TFormWindow* TFormWindow::Of(HWND hwnd) {
  return reinterpret_cast<TFormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Looks the class up before registering it, so this can be called again and again, as DpiOfForm
// does through FormWindowClass.
LPCWSTR RegisteredWindowClass(const WNDCLASSEXW& windowClass) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (!GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &known)) {
    RegisterClassExW(&windowClass);
  }
  return windowClass.lpszClassName;
}

LPCWSTR FormWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A change of size invalidates the whole client area. SyncClientSize relies on this, since it
  // sets paintPending_ but invalidates nothing itself.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = TFormWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = LoadIconW(wc.hInstance, L"MAINICON");
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"TForm";
  return RegisteredWindowClass(wc);
}

// Climbs from any control to the nearest form above it and gives that form's DPI, or kDesignDpi
// when there is none.
int DpiOfForm(HWND window) {
  for (; window; window = GetParent(window)) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // The class is checked before Of because child controls keep a TNativeControl pointer in the
    // same user data slot.
    if (lstrcmpW(name, FormWindowClass()) != 0) continue;
    if (const TFormWindow* form = TFormWindow::Of(window)) return form->dpi_;
  }
  return kDesignDpi;
}

void ShowIconOnForms(HICON icon) {
  for (TFormWindow* window : TFormWindow::Windows()) {
    SendMessageW(window->hwnd_, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageW(window->hwnd_, WM_SETICON, ICON_SMALL, LPARAM(icon));
  }
}

// TForm

TForm::TForm() : TWinControl(nullptr) {
  window_ = new TFormWindow(this);
  native_ = new TNativeControl{};
  native_->Window = window_->hwnd_;
  window_->AttachCanvas();
  window_->SyncClientSize();
}

// The window goes first, while the form it reports to is whole.
TForm::~TForm() {
  delete window_;
  native_->Window = nullptr;
}

std::string TForm::Caption() const {
  // The length leaves out the terminating null: for "Kite" n is 4, the buffer holds 5, and the
  // text is cut back to the 4 characters copied.
  const int n = GetWindowTextLengthW(window_->hwnd_);
  std::wstring text(std::size_t(n) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window_->hwnd_, text.data(), n + 1)));
  return Utf8(text);
}

void TForm::SetCaption(const std::string& caption) {
  SetWindowTextW(window_->hwnd_, Wide(caption).c_str());
}

void TForm::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  POINT at{};
  GetCursorPos(&at);
  // Over a child control WindowFromPoint gives the child, so the pointer there is left alone.
  if (WindowFromPoint(at) == window_->hwnd_) {
    ::SetCursor(cursor == crNone ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
  }
}

bool TForm::SizeImposed() const {
  return false;
}

bool TForm::Minimized() const {
  return ::IsIconic(window_->hwnd_);
}

void TForm::Close() {
  SendMessageW(window_->hwnd_, WM_CLOSE, 0, 0);
}

TCanvas& TForm::Canvas() {
  return canvas_;
}

const TBitmap& TForm::Surface() const {
  return surface_;
}

void TForm::SetCoversOtherMonitors(bool covers) {
  // The wish is kept even while the form is hidden; SetVisible applies it at the next show.
  window_->coversWanted_ = covers;
  window_->covers_.SetShown(covers && visible_);
}

void TForm::SetVisible(bool visible) {
  if (visible == visible_) return;
  HWND hwnd = window_->hwnd_;
  if (!visible) {
    window_->covers_.SetShown(false);
    visible_ = false;
    const HWND focus = GetFocus();
    // Noted before hiding, which takes the focus away from the child.
    if (focus && IsChild(hwnd, focus)) window_->focus_ = focus;
    ReleaseOwner();
    ShowWindow(hwnd, SW_HIDE);
    return;
  }
  visible_ = true;
  // The host owns stacking, focus and input.
  if (Hosted() && !window_->host_) HostForm(*this, HostWindow());
  // Hosting comes before this and PlaceOnShow, as it changes the DPI and leaves placement to the
  // host.
  RealizeVisibleControls();
  ApplyTabOrder();
  window_->PlaceOnShow();
  window_->paintPending_ = true;
  if (window_->host_) {
    ShowWindow(hwnd, SW_SHOWNA);
    return;
  }
  BecomeOwned(hwnd);
  const HWND stacking = formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
  SetWindowPos(hwnd, stacking, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
  FocusNative(FirstFocus(*this));
  window_->covers_.SetShown(window_->coversWanted_);
}

void HostForm(TForm& form, HWND parent) {
  TFormWindow* window = TFormWindow::Of(WindowOf(form));
  HWND hwnd = window->hwnd_;
  window->host_ = parent;
  // At the design DPI one surface pixel is one pixel of the parent. ChangeDpi ignores hosted
  // forms, so this stays.
  window->dpi_ = kDesignDpi;
  const DWORD visible = window->Style() & WS_VISIBLE;
  // Windows wants WS_CHILD in place of WS_POPUP before SetParent is called.
  SetWindowLongPtrW(hwnd, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN | visible);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_NOACTIVATE);
  SetParent(hwnd, parent);
  RECT client{};
  GetClientRect(parent, &client);
  SetWindowPos(hwnd, nullptr, 0, 0, client.right, client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  window->SyncClientSize();
  // A host in another process may go without its children hearing of it.
  SetTimer(hwnd, kParentWatch, kParentWatchMs, nullptr);
}
