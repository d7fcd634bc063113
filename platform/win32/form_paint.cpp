// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's painting: OnPaint on the surface, and the surface put on the screen.
#include "platform/first_paint.h"
#include "platform/win32/form_window.h"
#include "platform/win32/top_down_image.h"

#include <algorithm>

namespace {

std::vector<RECT> RegionRects(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size == 0) return {};
  std::vector<char> data(size);
  auto* header = reinterpret_cast<RGNDATA*>(data.data());
  if (!GetRegionData(region, size, header)) return {};
  const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
  return {rects, rects + header->rdh.nCount};
}

RECT ToRECT(const TRect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void TFormWindow::AttachCanvas() {
  TWindowEvents::AttachSurface(*form_, [this](const TRect& r) { SurfaceChanged(r); });
}

void TFormWindow::SurfaceChanged(const TRect& r) {
  if (TWindowEvents::Painting(*form_) || r.Empty()) return;
  const RECT rect = ToRECT(r);
  for (const RECT& pending : changed_) {
    if (Contains(pending, rect)) return;
  }
  std::erase_if(changed_, [&](const RECT& pending) { return Contains(rect, pending); });
  changed_.push_back(rect);
}

// What the handlers drew goes to the screen in one visit, rectangle by rectangle.
void TFormWindow::Flush() {
  if (changed_.empty()) return;
  if (!IsWindowVisible(hwnd_) || ::IsIconic(hwnd_)) return changed_.clear();
  const TPixelRows rows = form_->surface_.Rows();
  HDC dc = GetDC(hwnd_);
  const SIZE client = DeviceClient();
  for (const RECT& r : changed_) BlitScaled(dc, rows, r, client, dpi_);
  ReleaseDC(hwnd_, dc);
  changed_.clear();
  NoteFirstPaint();
}

void TFormWindow::PaintExposed(const std::vector<RECT>& exposed) {
  std::vector<TRect> parts;
  for (const RECT& r : exposed) parts.push_back(Rect(r.left, r.top, r.right, r.bottom));
  TWindowEvents::PaintExposed(*form_, parts);
}

// After a show or a resize OnPaint draws the whole client area; otherwise the window
// system asks for the parts that were covered.
void TFormWindow::Paint() {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(hwnd_, region, FALSE);
  // The surface's pixels that the exposed pixels of the monitor show.
  std::vector<RECT> exposed = RegionRects(region);
  DeleteObject(region);
  for (RECT& r : exposed) {
    r = RECT{FloorToLogical(r.left, dpi_), FloorToLogical(r.top, dpi_),
             FloorToLogical(r.right - 1, dpi_) + 1, FloorToLogical(r.bottom - 1, dpi_) + 1};
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  if (paintPending_) {
    paintPending_ = false;
    TWindowEvents::Paint(*form_);
    changed_.clear();
    RECT client{0, 0, form_->surface_.Width(), form_->surface_.Height()};
    exposed = {client};
  } else if (!exposed.empty()) {
    PaintExposed(exposed);
  }
  const TPixelRows rows = form_->surface_.Rows();
  const SIZE client = DeviceClient();
  for (const RECT& r : exposed) BlitScaled(dc, rows, r, client, dpi_);
  EndPaint(hwnd_, &ps);
  if (!exposed.empty()) NoteFirstPaint();
}

void FlushForms() {
  for (TFormWindow* window : TFormWindow::Windows()) window->Flush();
}

void BlitRows(HDC dc, const TPixelRows& rows, const RECT& area) {
  const RECT r{std::max(area.left, 0L), std::max(area.top, 0L),
               std::min(area.right, LONG(rows.Width())),
               std::min(area.bottom, LONG(rows.Height()))};
  if (r.right <= r.left || r.bottom <= r.top || !rows.Bits()) return;
  // The rows from r.top down, as a top-down image of their own.
  BITMAPINFO info = TopDownImage(rows.Width(), r.bottom - r.top);
  SetDIBitsToDevice(dc, r.left, r.top, DWORD(r.right - r.left), DWORD(r.bottom - r.top), r.left, 0,
                    0, UINT(r.bottom - r.top), rows.Row(r.top), &info, DIB_RGB_COLORS);
}
