// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Win32 objects behind the platform's types, for the Win32 backend's own files and for
// tests that drive real windows. Nothing outside platform/win32 and the tests includes this.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

#include <windows.h>

#include <functional>

// A control's window. Child windows go with their parent's; each holds a pointer to this
// in its GWLP_USERDATA, so that its parent can pass it the control's notifications.
struct TNativeControl {
  HWND Window = nullptr;
  std::function<void(WORD code)> Command;  // a WM_COMMAND notification from the control
  std::function<void()> Refit;             // after a new font or place
  std::function<void()> Rescale;           // place and font again, at the form's new DPI
  // A panel's: it fills its parent's client area, has a raised bevel, and paints itself
  // and behind its controls' texts in its colour.
  bool AlignClient = false;
  bool Bevel = false;
  TColor Color = clBtnFace;
  HBRUSH Background = nullptr;
  bool OwnsBackground = false;
  TColor TextColor = clWindowText;  // the control's font's
  int FieldHeight = 0;              // a combo box's: the closed box, without the list
  bool Quiet = false;               // set while the program itself changes what the control shows
};

// The window behind a control, made on first need.
inline HWND WindowOf(const TControl& control) {
  return control.Handle()->Window;
}

// Runs every message and timer tick that is due, and returns without waiting.
void ProcessMessages();

// Makes the form a child window filling the parent's client area (a host's preview, say):
// it has no frame, takes no activation and ends, as a close does, when the parent goes.
void HostForm(TForm& form, HWND parent);
