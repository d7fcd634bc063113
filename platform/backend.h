// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The contract of a backend: the folder under platform/ that CMake's KESTRAVA_PLATFORM
// names (qt, win32, stub). A backend translates; what an event means, the bounds of a
// window and where it may stand are decided here, once, for every backend.
//
// The first half is what the shared code gives a backend to call (platform/form.cpp,
// platform/form_events.cpp); the second is what a backend must define, and nothing else:
// platform/stub/ defines exactly that list with no-ops.
#pragma once

#include "platform/form.h"
#include "platform/graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// ---- Given to a backend -----------------------------------------------------------

// The client area the program sees and draws on is bounded by the screen's
// MaxClientWidth and MaxClientHeight: the surface behind it would otherwise take
// gigabytes, and the animation's 16-bit coordinates would overflow. The least side is 1.
TSize BoundedClientSize(int width, int height);

// Where an outer frame (title bar and borders included) goes from a stored place: the
// same place while any part of its title bar, its top `titleBar` rows (its top row when
// it has none), is on a monitor, so that the window can be grabbed and moved, however
// much of the rest is off the screen; else the least move that puts all of the title bar
// on the nearest monitor (its left part when the frame is wider than that monitor).
TRect FrameOnScreen(const TRect& frame, int titleBar);
// The same on these monitors, in the pixels the frame is given in.
TRect FrameOnScreen(const TRect& frame, int titleBar, const std::vector<TRect>& monitors);

// The top left corner of an outer frame of this size centred on the screen, never left
// of or above it.
TRect CentredFrame(int width, int height);
TRect CentredFrame(int width, int height, TSize screen);

// What a form's window reports, raw; each decides what it means for the form.
struct TWindowEvents {
  // The left button went down or up at a point of the client area (of any size): a
  // press and a release inside it are OnClick.
  static void LeftButtonDown(TForm& form);
  static void LeftButtonUp(TForm& form, int x, int y, TSize client);
  // A key went down with the text it types (UTF-32, empty for none): only a key that
  // types a character reaches OnKeyPress, as a Latin-1 character or '?', and Delete
  // types nothing whatever its text.
  static void KeyDown(TForm& form, std::u32string_view text, bool isDelete);
  static void PointerMoved(TForm& form, int x, int y);
  // The window became the active one.
  static void Activated(TForm& form);
  // A window of another program became the active one: none of this program's is.
  static void ApplicationDeactivated();
  // The window system asks the form to close: false when its handlers keep it open;
  // else the form is closing, the application ends with the main form, and the backend
  // hides the window.
  static bool CloseAsked(TForm& form);
  // Another program destroyed the window: the form closes as a close does, whatever its
  // handlers answer, since there is nothing left to keep open.
  static void Gone(TForm& form);
  // The session ends: only the main form's close query runs, as on the old desktop.
  static void SessionEnding();

  // The canvas draws on the form's surface, and `changed` hears of each rectangle drawn.
  static void AttachSurface(TForm& form, std::function<void(const TRect&)> changed);
  // OnPaint over all the surface; Painting is true meanwhile.
  static void Paint(TForm& form);
  static bool Painting(const TForm& form);
  // As the old platform's paint message clipped all drawing to the part it repainted,
  // OnPaint draws on a copy of the surface, and only the exposed parts of it are kept.
  static void PaintExposed(TForm& form, const std::vector<TRect>& exposed);
};

// The first control of the form's tab order that can take the focus, inside panels
// too; the form itself when none can. A form shown gets it in its window.
TNativeControl* FirstFocus(const TForm& form);

// ---- Defined by a backend -----------------------------------------------------------
//
// The types behind the platform's handles: struct TNativeControl (a control's widget or
// window) and struct TNativeTimer. The objects Application and Screen. And these members
// of the platform's classes, each doing what its declaration says:
//   TApplication (application.h): Initialize, Run, Terminate (the loop ends whatever the
//     windows say), SetIcon, ShowExceptionBox.
//   TScreen: Width, Height, Monitors (the primary first), Desktop.
//   TForm (form.h): the constructor and destructor, Canvas, Surface, SetBorderStyle,
//     Left, Top, SetLeft, SetTop, Width, Height, SetWidth, SetHeight,
//     WindowClientSize, ResizeWindowClient, Caption, SetCaption, SetCursor, SetVisible (a form
//     shown directly gives FirstFocus the focus; a place poDesigned goes through FrameOnScreen,
//     poScreenCenter through CentredFrame), SetCoversOtherMonitors, Close, Minimized. Every event
//     of the form's window goes up through TWindowEvents.
//   TControl and TWinControl (controls.h): the constructor (the parent adopts the
//     control), the destructor (the widget goes with it), SetVisible, Realize, ApplyFont,
//     ChainTabStops.
//   TPanel: CreateWidget, ApplyState. TButton, TLabel: CreateWidget, SetCaption.
//     TCheckBox: CreateWidget, SetCaption, SetChecked. TComboBox: CreateWidget,
//     ItemIndex.
//   TTimer: the constructor and destructor, Restart (ticks keep their period and none
//     overlaps a handler).
//   TBitmap::FromFile and TIcon::FromFile (graphics.h): a picture or an icon of the
//     program's resources, by the name it has there.
//   HostIn, Hosted and OwnBy (host_window.h); WindowSystemReachable (window_system.h).
// The free functions below. platform/stub/ defines exactly this list.

// Native controls; each is given a control that has its widget.
// Must give the widget the keyboard focus (the form's own when it is the form's).
void FocusNative(TNativeControl* control);
// Must put the widget at that place and size, in its parent's client coordinates.
void PlaceNative(TNativeControl* control, int left, int top, int width, int height);
// Must make the items a combo box's list, none selected, without raising OnChange.
void FillNativeItems(TNativeControl* control, const std::vector<std::string>& items);
// Must select that entry of a combo box's list (-1 none) without raising OnChange.
void SelectNativeItem(TNativeControl* control, int index);
// Must tell the size the text takes in the control's font (a label's own caption).
TSize NativeTextSize(TNativeControl* control, const std::string& text);

// Must make the backend's state, struct TBackendState: all it keeps for the application's
// life, and no file-scope variable beside it.
std::shared_ptr<TBackendState> NewBackendState();

// Must put on the screen what the handlers drew since the last time; it is called when
// the outermost handler returns. It may do nothing where the loop does that itself.
void FlushDrawn();
