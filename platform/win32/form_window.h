// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The window behind a form, shared by the backend's form files: painting (form_paint.cpp),
// placement and geometry (form_placement.cpp), the window procedure
// (form_procedure.cpp), and the form's own members (form.cpp).
#pragma once

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/win32/backend.h"

#include <windows.h>

#include <optional>
#include <vector>

class TFormWindow {
 public:
  explicit TFormWindow(TForm* form);
  ~TFormWindow();

  // Every form's window, in the order they were made.
  static std::vector<TFormWindow*>& Windows();
  static TFormWindow* Of(HWND hwnd);
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  TForm* form_;
  SIZE clientSize_{-1, -1};  // the bounded size OnResize last heard of
  bool paintPending_ = true;
  std::vector<RECT> changed_;  // drawn on the surface since the last flush
  HWND focus_ = nullptr;       // the control that had the focus when the form was left
  HWND host_ = nullptr;        // the window the form is shown inside, if any
  bool coversWanted_ = false;
  int dpi_ = kDesignDpi;
  bool programSizing_ = false;  // the program sizes the window: no minimum holds it  // the
                                // monitor's; a hosted form's is the host's own pixels
  TMonitorCovers covers_;
  std::optional<Exception> endSessionFailure_;  // from the close query as the session ends

  // The program's 96-DPI pixels and the monitor's.
  int Device(int logical) const { return ToDevice(logical, dpi_); }
  int Logical(int device) const { return ToLogical(device, dpi_); }
  SIZE DeviceClient() const;
  void ChangeDpi(int dpi, const RECT* suggested);

  // Placement and geometry.
  DWORD Style() const;
  DWORD ExStyle() const;
  SIZE FrameExtra() const;
  RECT Frame() const;
  SIZE ClientSize() const;
  void Move(int left, int top);
  void ResizeClient(SIZE client);
  void ApplyBorderStyle();
  void SyncClientSize();
  void FitAlignedChildren();
  void PlaceOnShow();
  void BringOntoScreen();
  void LimitTracking(MINMAXINFO& info) const;
  void FollowPrimaryMonitor();

  // Painting.
  void AttachCanvas();
  void SurfaceChanged(const TRect& r);
  void Flush();
  void PaintExposed(const std::vector<RECT>& exposed);
  void Paint();

  // The window procedure and what it runs.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void RestoreFocus();
  void CloseSequence();
  void QueryEndSession();
  void WatchHost();
};

// The client area's bounded size (platform/backend.h).
SIZE BoundedClient(int width, int height);
SIZE ScreenSize();
// The window styles of a frame style.
DWORD StyleFor(TFormBorderStyle style);
DWORD ExStyleFor(TFormBorderStyle style);

// How often a hosted form looks whether its host is still there.
inline constexpr UINT_PTR kParentWatch = 1;
inline constexpr UINT kParentWatchMs = 250;
