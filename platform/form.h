// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form: a top-level window with the old form library's frame styles, stacking,
// placement and events, over the backend's window.
//
// Geometry: Left, Top, Width and Height are the outer frame's as the window manager
// draws it; a hidden form has no frame yet, so there its outer size is its client size.
// The Canvas draws onto a surface of the client area that the window shows: drawing
// outside a paint reaches the screen, and only the touched rectangles are repainted. The
// surface takes a new client size when it is next drawn on, read or shown, so a form
// sized in steps makes it once.
// A repaint the window system asks for (show, resize, a part uncovered) runs OnPaint
// first; for an uncovered part, what OnPaint draws is kept to that part.
#pragma once

#include "platform/controls.h"

#include <string>

class TFormWindow;

enum TFormBorderStyle { bsNone, bsSizeable, bsDialog };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poScreenCenter };
enum TCursor { crDefault, crNone };
enum TCloseAction { caNone, caHide, caFree };
enum TShiftState { ssNone };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  void SetPosition(TPosition position);

  // Where the window system reports no place for a window (Wayland), the place last set.
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);
  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  // The least client size a user can drag a sizeable frame to (0 for none), so that a
  // resize handler that keeps a minimum never has to fight the drag back; the program's
  // own sizes are not held to it. The Win32 backend makes it the frame's minimum track
  // size; the Qt backend leaves the minimum to the resize handler alone.
  int MinimumClientWidth() const { return minimumClientWidth_; }
  int MinimumClientHeight() const { return minimumClientHeight_; }
  void SetMinimumClientSize(int width, int height);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  bool Visible() const { return visible_; }
  // Shown inside the host's window when the program is hosted (platform/host_window.h),
  // else as a window of its own.
  void SetVisible(bool visible);
  // While the form is shown, every monitor but the primary one gets a black, frameless,
  // top-most cover with no pointer; what is typed or moved on a cover reaches OnKeyPress
  // and OnMouseMove as if it happened on the form, in the form's client coordinates.
  void SetCoversOtherMonitors(bool covers);

  TCanvas& Canvas();

  // Asks the form to close: OnCloseQuery, then OnClose; the main form's close ends the
  // application. A close always completes: an exception in either handler is shown
  // once and the close goes on, so a failing handler never keeps the program open.
  void Close();
  bool Minimized() const;
  // True while the window system rather than the user gives the window its size: on
  // Wayland, maximized, full screen, or tiled (never shown at the size the program gave
  // it). Elsewhere false.
  bool SizeImposed() const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnClick;
  TKeyPressEvent OnKeyPress;
  TMouseMoveEvent OnMouseMove;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  TNotifyEvent OnActivate;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;

  // Runs OnCreate, as the end of the form's construction does.
  void DoCreate();

  // The surface the canvas draws on, as the window shows it.
  const TBitmap& Surface() const;

 protected:
  TNativeControl* CreateWidget(TNativeControl*) override { return native_; }

 private:
  friend class TFormWindow;
  friend struct TWindowEvents;
  // OnCloseQuery, then OnClose; true, with the form marked closing, when the close goes on.
  bool RunCloseHandlers();
  // The backend's: the window's client size as it is (the last one while minimized), and
  // a new one for it, which OnResize hears of.
  TSize WindowClientSize() const;
  void ResizeWindowClient(TSize size);
  TFormWindow* window_;  // owned through the form's native widget
  TBitmap surface_;      // the client area's size, at least 1 x 1, once drawn on or shown
  TCanvas canvas_;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDesigned;
  TCursor cursor_ = crDefault;
  bool visible_ = false;
  bool closing_ = false;
  int minimumClientWidth_ = 0;
  int minimumClientHeight_ = 0;
  bool leftPressed_ = false;                          // since a press on the client area
  bool painting_ = false;                             // OnPaint runs
  std::function<void(const TRect&)> surfaceChanged_;  // the backend's, for drawing on surface_
};
