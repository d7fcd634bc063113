// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Scaled screens. The program's pixels are those of a 96-DPI screen, as the form library's
// were; Windows' are the monitor's. A form's window converts between the two at its
// monitor's DPI, and shows each pixel of its surface as a block of the monitor's.
#include "platform/win32/backend.h"
#include "platform/win32/top_down_image.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

// A function of user32 that older versions of Windows lack.
template <typename Function>
Function* User32Function(const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& monitors = *reinterpret_cast<std::vector<RECT>*>(data);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    monitors.insert(monitors.begin(), info.rcMonitor);
  } else {
    monitors.push_back(info.rcMonitor);
  }
  return TRUE;
}

}  // namespace

int SystemDpi() {
  if (const auto forSystem = User32Function<UINT WINAPI()>("GetDpiForSystem")) {
    return int(forSystem());
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

int WindowDpi(HWND window) {
  if (const auto forWindow = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow")) {
    if (const UINT dpi = forWindow(window)) return int(dpi);
  }
  return SystemDpi();
}

int ToDevice(int logical, int dpi) {
  return dpi == kDesignDpi ? logical : MulDiv(logical, dpi, kDesignDpi);
}

int ToLogical(int device, int dpi) {
  return dpi == kDesignDpi ? device : MulDiv(device, kDesignDpi, dpi);
}

int FloorToLogical(int device, int dpi) {
  const long long scaled = (long long)device * kDesignDpi;
  return int(scaled >= 0 ? scaled / dpi : -((-scaled + dpi - 1) / dpi));
}

SIZE FrameExtraFor(DWORD style, DWORD exStyle, int dpi) {
  RECT r{0, 0, 100, 100};
  using TAdjust = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
  if (const auto forDpi = User32Function<TAdjust>("AdjustWindowRectExForDpi")) {
    forDpi(&r, style, FALSE, exStyle, UINT(dpi));
  } else {
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return SIZE{r.right - r.left - 100, r.bottom - r.top - 100};
}

std::vector<RECT> DeviceMonitors() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, LPARAM(&monitors));
  if (monitors.empty()) {
    monitors.push_back(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  }
  return monitors;
}

// Device pixel x shows the surface's column min(x * 96 / dpi, width - 1): nearest
// neighbour, the last column reaching to the client area's edge. So the columns [l, r)
// of the surface are the device columns [ceil(l * dpi / 96), ceil(r * dpi / 96)), and a
// part put again lands exactly where the whole surface put at once would have put it.
void BlitScaled(HDC dc, const TPixelRows& rows, const RECT& area, SIZE client, int dpi) {
  if (dpi == kDesignDpi) return BlitRows(dc, rows, area);
  const int width = rows.Width();
  const int height = rows.Height();
  const RECT r{std::max(area.left, 0L), std::max(area.top, 0L), std::min(area.right, LONG(width)),
               std::min(area.bottom, LONG(height))};
  if (r.right <= r.left || r.bottom <= r.top || !rows.Bits()) return;
  const auto edge = [dpi](int v, int size, int deviceSize) {
    return v >= size ? std::max(deviceSize, (v * dpi + kDesignDpi - 1) / kDesignDpi)
                     : (v * dpi + kDesignDpi - 1) / kDesignDpi;
  };
  const int left = edge(r.left, width, client.cx);
  const int right = edge(r.right, width, client.cx);
  const int top = edge(r.top, height, client.cy);
  const int bottom = edge(r.bottom, height, client.cy);
  if (right <= left || bottom <= top) return;
  std::vector<int> columns(std::size_t(right - left));
  for (int x = left; x < right; ++x) {
    columns[std::size_t(x - left)] = std::min(x * kDesignDpi / dpi, width - 1);
  }
  std::vector<TPixel> block(columns.size() * std::size_t(bottom - top));
  TPixel* out = block.data();
  for (int y = top; y < bottom; ++y) {
    const TPixel* row = rows.Row(std::min(y * kDesignDpi / dpi, height - 1));
    for (const int column : columns) *out++ = row[column];
  }
  BITMAPINFO info = TopDownImage(right - left, bottom - top);
  SetDIBitsToDevice(dc, left, top, DWORD(right - left), DWORD(bottom - top), 0, 0, 0,
                    UINT(bottom - top), block.data(), &info, DIB_RGB_COLORS);
}
