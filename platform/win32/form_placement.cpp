// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's placement and geometry: the bounded client size, the frame's styles, and
// where the window is shown.
#include "platform/host_window.h"
#include "platform/win32/form_window.h"
#include "platform/win32/win32_handles.h"

#include <algorithm>

SIZE ScreenSize() {
  return SIZE{Screen.Width(), Screen.Height()};
}

namespace {

// The screen in the monitor's pixels: the primary monitor, or the host's client area.
SIZE DeviceScreenSize() {
  if (Hosted()) return HostClientSize();
  return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

SIZE BoundedClient(int width, int height) {
  const TSize bounded = BoundedClientSize(width, height);
  return SIZE{bounded.Width, bounded.Height};
}

// A dialog frame has a caption and the system menu only; the sizeable one a minimize box
// and no maximize box.
DWORD StyleFor(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return WS_POPUP;
    case bsSizeable:
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    case bsDialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
  }
  return WS_POPUP;
}

DWORD ExStyleFor(TFormBorderStyle style) {
  return WS_EX_CONTROLPARENT | (style == bsDialog ? WS_EX_DLGMODALFRAME : 0);
}

namespace {

// The surface at a new size: what it showed stays, the new parts are black.
TBitmap ResizedSurface(const TBitmap& surface, SIZE size) {
  TBitmap resized;
  resized.SetWidth(size.cx);
  resized.SetHeight(size.cy);
  resized.Canvas().Draw(0, 0, surface);
  return resized;
}

}  // namespace

DWORD TFormWindow::Style() const {
  return DWORD(GetWindowLongPtrW(hwnd_, GWL_STYLE));
}

DWORD TFormWindow::ExStyle() const {
  return DWORD(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
}

// The frame's share of the outer size, in the monitor's pixels: as the window has it,
// or, while it is minimized, as its styles give it at its DPI.
SIZE TFormWindow::FrameExtra() const {
  if (::IsIconic(hwnd_)) return FrameExtraFor(Style(), ExStyle(), dpi_);
  RECT frame{};
  GetWindowRect(hwnd_, &frame);
  const SIZE client = DeviceClient();
  return SIZE{frame.right - frame.left - client.cx, frame.bottom - frame.top - client.cy};
}

SIZE TFormWindow::DeviceClient() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  return SIZE{r.right, r.bottom};
}

// Where the outer frame stands: in the screen, or in the host's client area.
RECT TFormWindow::Frame() const {
  RECT r{};
  if (::IsIconic(hwnd_)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd_, &placement);
    return placement.rcNormalPosition;
  }
  GetWindowRect(hwnd_, &r);
  if (host_) MapWindowPoints(HWND_DESKTOP, host_, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

SIZE TFormWindow::ClientSize() const {
  if (::IsIconic(hwnd_) && clientSize_.cx > 0) return clientSize_;
  const SIZE device = DeviceClient();
  return BoundedClient(Logical(device.cx), Logical(device.cy));
}

void TFormWindow::Move(int left, int top) {
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A client area of the screen's size is the screen's exactly, whatever the rounding.
void TFormWindow::ResizeClient(SIZE client) {
  const SIZE extra = FrameExtra();
  const SIZE screen = ScreenSize();
  const SIZE deviceScreen = DeviceScreenSize();
  const int width = client.cx == screen.cx ? deviceScreen.cx : Device(client.cx);
  const int height = client.cy == screen.cy ? deviceScreen.cy : Device(client.cy);
  programSizing_ = true;
  SetWindowPos(hwnd_, nullptr, 0, 0, width + extra.cx, height + extra.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  programSizing_ = false;
  SyncClientSize();
}

// New styles keep the client area's size.
void TFormWindow::ApplyBorderStyle() {
  if (host_) return;
  const SIZE client = ClientSize();
  const DWORD visible = Style() & WS_VISIBLE;
  SetWindowLongPtrW(hwnd_, GWL_STYLE, StyleFor(form_->borderStyle_) | WS_CLIPCHILDREN | visible);
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE,
                    (ExStyle() & WS_EX_TOPMOST) | ExStyleFor(form_->borderStyle_));
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ResizeClient(client);
}

// Keeps the surface the client's bounded size, content kept, new parts black, and
// raises OnResize once for each change, whichever way it came. A window larger than
// the bound shows the surface in its top left corner.
void TFormWindow::SyncClientSize() {
  if (::IsIconic(hwnd_)) return;
  const SIZE bounded = ClientSize();
  if (bounded.cx == clientSize_.cx && bounded.cy == clientSize_.cy) return;
  clientSize_ = bounded;
  form_->surface_ = ResizedSurface(form_->surface_, bounded);
  paintPending_ = true;
  changed_.clear();
  FitAlignedChildren();
  RaiseEvent(form_->OnResize, form_);
}

void TFormWindow::FitAlignedChildren() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto* native = reinterpret_cast<TNativeControl*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    if (native && native->AlignClient) {
      SetWindowPos(child, nullptr, 0, 0, client.right, client.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

// Centred by the outer frame; a stored place stays while the title bar can be grabbed,
// and one where no part of it can (stored on a larger desktop, say, or above the screen's
// top) brings all of the title bar onto the nearest monitor.
void TFormWindow::PlaceOnShow() {
  if (host_) return;
  const RECT frame = Frame();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const SIZE screen = DeviceScreenSize();
  if (form_->position_ == poScreenCenter) {
    const TRect centred = CentredFrame(width, height, TSize{int(screen.cx), int(screen.cy)});
    return Move(centred.Left, centred.Top);
  }
  BringOntoScreen();
}

void TFormWindow::BringOntoScreen() {
  const RECT r = Frame();
  const TRect frame = Rect(r.left, r.top, r.right, r.bottom);
  std::vector<TRect> monitors;
  for (const RECT& m : DeviceMonitors()) monitors.push_back(Rect(m.left, m.top, m.right, m.bottom));
  // The title bar is the frame above the client area.
  POINT client{0, 0};
  ClientToScreen(hwnd_, &client);
  const TRect placed = FrameOnScreen(frame, int(client.y - r.top), monitors);
  if (placed != frame) Move(placed.Left, placed.Top);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  window_->ApplyBorderStyle();
}

// The frame's place and size are the program's pixels too.
int TForm::Left() const {
  return window_->Logical(window_->Frame().left);
}
int TForm::Top() const {
  return window_->Logical(window_->Frame().top);
}
void TForm::SetLeft(int left) {
  window_->Move(window_->Device(left), window_->Frame().top);
}
void TForm::SetTop(int top) {
  window_->Move(window_->Frame().left, window_->Device(top));
}

// The outer size is the client's and the frame's, each in the program's pixels, so that
// SetWidth(Width()) keeps the client area whatever the rounding.
int TForm::Width() const {
  return ClientWidth() + window_->Logical(window_->FrameExtra().cx);
}
int TForm::Height() const {
  return ClientHeight() + window_->Logical(window_->FrameExtra().cy);
}

void TForm::SetWidth(int width) {
  SetClientWidth(width - window_->Logical(window_->FrameExtra().cx));
}
void TForm::SetHeight(int height) {
  SetClientHeight(height - window_->Logical(window_->FrameExtra().cy));
}

TSize TForm::WindowClientSize() const {
  const SIZE client = window_->ClientSize();
  return TSize{int(client.cx), int(client.cy)};
}
void TForm::ResizeWindowClient(TSize size) {
  window_->ResizeClient(SIZE{size.Width, size.Height});
}

// A sizeable frame is dragged no smaller than the form's least client size. Otherwise the
// program's sizes hold however small: the system's least size for a frame with a caption
// would widen a small window.
void TFormWindow::LimitTracking(MINMAXINFO& info) const {
  const SIZE extra = FrameExtra();
  const SIZE screen = DeviceScreenSize();
  const bool sizeable = form_->borderStyle_ == bsSizeable && !host_;
  const int width = sizeable ? Device(form_->minimumClientWidth_) : 0;
  const int height = sizeable ? Device(form_->minimumClientHeight_) : 0;
  info.ptMinTrackSize = POINT{extra.cx + std::max(width, 1), extra.cy + std::max(height, 1)};
  info.ptMaxTrackSize = POINT{extra.cx + 2 * screen.cx, extra.cy + 2 * screen.cy};
}

// The saver covers the primary monitor whatever its new size; the others' covers follow.
void TFormWindow::FollowPrimaryMonitor() {
  if (!coversWanted_ || host_ || !form_->visible_) return;
  const RECT primary = DeviceMonitors().front();
  SetWindowPos(hwnd_, nullptr, primary.left, primary.top, primary.right - primary.left,
               primary.bottom - primary.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SyncClientSize();
}

// On a monitor of another scale the controls, their fonts and the frame take its DPI,
// in the place Windows suggests; the client area keeps its size in the program's pixels.
void TFormWindow::ChangeDpi(int dpi, const RECT* suggested) {
  if (host_ || dpi <= 0 || dpi == dpi_) return;
  const SIZE client = ClientSize();
  dpi_ = dpi;
  RescaleControls(hwnd_);
  if (suggested) {
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Should the frame have come out otherwise, the client area is what counts.
  ResizeClient(client);
  paintPending_ = true;
  InvalidateRect(hwnd_, nullptr, FALSE);
}
