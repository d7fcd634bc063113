// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's window and the members of the form that are the window's.
#include "platform/form.h"

#include "platform/backend.h"
#include "platform/host_window.h"
#include "platform/qt/form_window.h"
#include "platform/qt/host.h"
#include "platform/qt/pixel_scale.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/window_exposures.h"

// Joins a form to the Qt widget that shows it: the form's calls pass to the widget, and drawing
// goes to a surface made on demand. Showing sets flags and place, starts presenting, then picks
// the host, the presenter's own window, full screen or a plain window. Hiding stops the presenting
// again.
TFormWindow::TFormWindow(TForm* form)
    : presenter_(CreatePresenter()),
      covers_(this),
      goneWatch_(this, [form] { TWindowEvents::Gone(*form); }),
      form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  // The server reports window pixels, the surface has logical ones.
  WatchExposures(this, [this](const QRect& r) {
    const TPixelScale scale(devicePixelRatioF(), width(), height());
    // The far corner is left plus width, as QRect::right() is one less: left 10 and width 5 give
    // 15, not 14.
    const TRect part =
        scale.ToSurface(Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
    const QRect shown(part.Left, part.Top, part.Width(), part.Height());
    exposed_ += shown;
    update(shown);
  });
}

TFormWindow::~TFormWindow() {
  StopPresenting();
  StopWatchingExposures(this);
}

TForm::TForm() : TWinControl(nullptr) {
  window_ = new TFormWindow(this);
  native_ = new TNativeControl{window_};
  window_->AttachCanvas();
  // clientSize_ starts at -1 by -1, so this first call finds a change and marks a paint as
  // pending.
  window_->SyncClientSize();
}

TForm::~TForm() = default;

TCanvas& TForm::Canvas() {
  window_->EnsureSurface();
  window_->BeforeDrawing();
  return canvas_;
}

// Only reads, so the presenter is not told of drawing, but a changed client size still remakes the
// surface here.
const TBitmap& TForm::Surface() const {
  window_->EnsureSurface();
  return surface_;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
}
std::string TForm::Caption() const {
  return window_->windowTitle().toStdString();
}
void TForm::SetCaption(const std::string& caption) {
  window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  if (cursor == crNone) {
    window_->setCursor(Qt::BlankCursor);
  } else {
    window_->unsetCursor();
  }
}

bool TForm::Minimized() const {
  return window_->isMinimized();
}

void TForm::Close() {
  window_->close();
}

void TForm::SetVisible(bool visible) {
  if (visible == visible_) return;
  if (!visible) {
    window_->covers_.SetShown(false);
    // The frame is measured before hiding, for centring the next show.
    window_->RememberFrame();
    visible_ = false;
    window_->StopPresenting();
    return window_->hide();
  }
  visible_ = true;
  window_->ApplyWindowFlags();
  window_->PlaceOnShow();
  RealizeVisibleControls();
  ApplyTabOrder();
  // Comes after ApplyWindowFlags, since new flags can recreate the native window whose id the
  // presenter is given.
  window_->StartPresenting();
  // The host owns stacking, focus and input.
  if (Hosted()) return ShowInHost(window_, [this] { Close(); });
  if (window_->CoversScreen()) {
    if (window_->ShowOwnWindow()) return window_->covers_.SetShown(window_->coversWanted_);
    // The window manager's full-screen state keeps panels and docks below it.
    window_->showFullScreen();
  } else {
    // Clears a full-screen state left by an earlier show.
    window_->setWindowState(Qt::WindowNoState);
    window_->show();
    // Where the frame was not known before the show, it is now.
    if (position_ == poDesigned) window_->BringOntoScreen();
  }
  FocusNative(FirstFocus(*this));
  window_->raise();
  window_->activateWindow();
  window_->covers_.SetShown(window_->coversWanted_);
}

void TForm::SetCoversOtherMonitors(bool covers) {
  window_->coversWanted_ = covers;
  // While hidden the wish is only kept; SetVisible applies it.
  window_->covers_.SetShown(covers && visible_);
}
