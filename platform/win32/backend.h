// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the Win32 backend's files share among themselves.
#pragma once

#include "platform/graphics.h"

#include <windows.h>

#include <vector>

struct TFont;

// The window classes of forms and panels, registered on first use.
LPCWSTR FormWindowClass();
LPCWSTR PanelWindowClass();

// A window class of the program's: registered unless the system has it already; its name.
LPCWSTR RegisteredWindowClass(const WNDCLASSEXW& windowClass);

// A form's window shown while OwnBy's owner is set becomes owned by it, which it disables
// until ReleaseOwner.
void BecomeOwned(HWND window);
void ReleaseOwner();

// The application's icon as the windows show it; none until the program sets one.
HICON ApplicationIcon();

// Every form's window shows the icon, in its frame and on the taskbar.
void ShowIconOnForms(HICON icon);

// Puts what the forms' canvases changed on the screen, each changed rectangle once.
void FlushForms();

// Gives keyboard messages for the controls of a form the dialog keys (Tab, Enter, Space);
// true when it has handled the message.
bool HandleDialogKeys(MSG& msg);

// The font a TFont names at a DPI, made once and kept for the program's life.
HFONT FontFor(const TFont& font, int dpi);

// A control's notification, or a dialog key's command, as a panel or a form receives it.
bool HandleControlCommand(HWND window, WPARAM wParam, LPARAM lParam);

// An icon made from the platform's pixels; the caller destroys it.
HICON NewIcon(const TIcon& icon);

// Shows rows of the surface: the rectangle r of the pixels at the same place in the DC.
void BlitRows(HDC dc, const TPixelRows& rows, const RECT& r);

// Black, frameless, top-most covers of every monitor but the primary one, with no pointer;
// what is typed or moved on one goes to the form's window as if it happened there.
// The same interface as the Qt backend's; here the form's window hears of monitor
// changes (WM_DISPLAYCHANGE) and passes them on with Refresh.
class TMonitorCovers {
 public:
  // The form's window, which may be made after the covers.
  explicit TMonitorCovers(const HWND& form) : form_(form) {}
  TMonitorCovers(const TMonitorCovers&) = delete;
  TMonitorCovers& operator=(const TMonitorCovers&) = delete;
  ~TMonitorCovers();
  void SetShown(bool shown);
  // A monitor came or went: each one gets or loses its cover.
  void Refresh();

 private:
  const HWND& form_;
  bool shown_ = false;
  std::vector<HWND> covers_;
};

// While the program is hosted (platform/host_window.h): the host's window and the size of
// its client area, which stands for the screen's.
HWND HostWindow();
SIZE HostClientSize();

// Scaled screens (dpi.cpp): the program's sizes are pixels of a 96-DPI screen; a form's
// window shows them at its monitor's DPI, a hosted one at the host's own pixels.
inline constexpr int kDesignDpi = 96;
int SystemDpi();
int WindowDpi(HWND window);
int ToDevice(int logical, int dpi);       // rounded to the nearest
int ToLogical(int device, int dpi);       // rounded to the nearest
int FloorToLogical(int device, int dpi);  // the surface's pixel a monitor's pixel shows
// The frame's share of the outer size for these styles at the DPI.
SIZE FrameExtraFor(DWORD style, DWORD exStyle, int dpi);
// Every monitor in the desktop's own pixels, the primary first.
std::vector<RECT> DeviceMonitors();
// Shows the rectangle r of the surface's pixels, each as a block of the monitor's, in a
// client area of the given size in the monitor's pixels.
void BlitScaled(HDC dc, const TPixelRows& rows, const RECT& r, SIZE client, int dpi);
// The DPI of the form a window belongs to (kDesignDpi when it is in no form).
int DpiOfForm(HWND window);
// Every control inside the window takes its place and font at its form's DPI again.
void RescaleControls(HWND window);
