// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's placement and geometry: the bounded client size, the frame's styles, and
// where the window is shown.
#include "platform/backend.h"
#include "platform/host_window.h"
#include "platform/qt/form_window.h"
#include "platform/qt/host.h"
#include "platform/qt/window_frame.h"

#include <QGuiApplication>

#include <algorithm>
#include <optional>

QSize ScreenSize() {
  return QSize(Screen.Width(), Screen.Height());
}

QSize BoundedClient(int width, int height) {
  const TSize bounded = BoundedClientSize(width, height);
  return QSize(bounded.Width, bounded.Height);
}

QSize BoundedClient(const QSize& size) {
  return BoundedClient(size.width(), size.height());
}

// Raises OnResize once for each change of the client's bounded size, whichever way it
// came. A window larger than the bound shows the surface in its top left corner.
void TFormWindow::SyncClientSize() {
  const QSize bounded = BoundedClient(size());
  if (bounded == clientSize_) return;
  clientSize_ = bounded;
  keptSize_ = keptSize_.boundedTo(bounded);
  paintPending_ = true;
  RaiseEvent(form_->OnResize, form_);
}

// A Wayland compositor tells no client where its window is; Qt's idea of it is 0, 0.
bool TFormWindow::PlaceReported() {
  return QGuiApplication::platformName() != "wayland";
}

int TForm::Left() const {
  if (!window_->PlaceReported() && window_->leftSet_) return *window_->leftSet_;
  return CurrentFramePosition(window_).value_or(window_->pos()).x();
}
int TForm::Top() const {
  if (!window_->PlaceReported() && window_->topSet_) return *window_->topSet_;
  return CurrentFramePosition(window_).value_or(window_->pos()).y();
}
void TForm::SetLeft(int left) {
  window_->leftSet_ = left;
  window_->move(left, window_->pos().y());
}
void TForm::SetTop(int top) {
  window_->topSet_ = top;
  window_->move(window_->pos().x(), top);
}

bool TForm::SizeImposed() const {
  if (window_->PlaceReported()) return false;
  return window_->isMaximized() || window_->isFullScreen() || !window_->sizeShown_;
}

int TForm::Width() const {
  return visible_ ? window_->frameGeometry().width() : window_->width();
}

int TForm::Height() const {
  return visible_ ? window_->frameGeometry().height() : window_->height();
}

// The frame is what the outer size has beyond the window's real client area.
void TForm::SetWidth(int width) {
  SetClientWidth(width - (Width() - window_->width()));
}
void TForm::SetHeight(int height) {
  SetClientHeight(height - (Height() - window_->height()));
}

TSize TForm::WindowClientSize() const {
  return TSize{window_->width(), window_->height()};
}
void TForm::ResizeWindowClient(TSize size) {
  window_->ResizeClient(QSize(size.Width, size.Height));
}

// A dialog frame is fixed at its size; the others leave sizing to the user.
void TFormWindow::ResizeClient(const QSize& size) {
  if (size != sizeGiven_) sizeShown_ = false;
  sizeGiven_ = size;
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(size);
  if (form_->borderStyle_ == bsDialog) setFixedSize(size);
  SyncClientSize();
}

// Frames and stacking reach the window system only when the form is shown, so a
// reshape made while hidden recreates the window once.
void TFormWindow::ApplyWindowFlags() {
  if (Hosted()) {
    if (windowFlags() != HostedWindowFlags()) setWindowFlags(HostedWindowFlags());
    return ResizeClient(size());
  }
  Qt::WindowFlags flags = Qt::CustomizeWindowHint;
  // A dialog's window type is what tells the window manager to offer no minimize box.
  flags |= form_->borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
  switch (form_->borderStyle_) {
    case bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case bsSizeable:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
      break;
    case bsDialog:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
  }
  if (form_->formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (windowFlags() != flags) setWindowFlags(flags);
  ResizeClient(size());
}

// The frame a style had when last seen, so that a hidden form can be centred with it.
void TFormWindow::RememberFrame() {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  frameExtra_[form_->borderStyle_] =
      QSize(frame.width() - client.width(), frame.height() - client.height());
}

// Centred by the frame the window manager will draw. Where it tells that frame, the
// client is placed inside it; elsewhere the frame's place is asked for directly, with the
// frame this style last had.
void TFormWindow::PlaceOnShow() {
  if (form_->position_ == poDesigned) return BringOntoScreen();
  if (form_->position_ != poScreenCenter) return;
  // A frameless window has nothing to ask about.
  const auto frame = form_->borderStyle_ == bsNone ? std::optional<QMargins>(QMargins())
                                                   : RequestFrameExtents(this);
  if (frame) {
    frameExtra_[form_->borderStyle_] =
        QSize(frame->left() + frame->right(), frame->top() + frame->bottom());
  }
  const QSize outer = size() + frameExtra_[form_->borderStyle_];
  const TRect centred = CentredFrame(outer.width(), outer.height());
  const QPoint place(centred.Left, centred.Top);
  if (frame) {
    setGeometry(QRect(place + QPoint(frame->left(), frame->top()), size()));
  } else {
    move(place);
  }
}

// A stored place stays while the title bar can be grabbed, however much of the window is
// off the screen; one where no part of it can (stored on a larger desktop, say, or above
// the screen's top) brings all of the title bar onto the nearest monitor. Before the show
// the frame is asked of the window manager, and where it tells it the client is placed
// inside it, as for the centring; once shown, the stored place is judged again with the
// window's own frame, which a window system that tells nothing before gives only now.
void TFormWindow::BringOntoScreen() {
  const TFormBorderStyle style = form_->borderStyle_;
  std::optional<QMargins> extents;
  if (style != bsNone && !isVisible()) extents = RequestFrameExtents(this);
  if (extents) {
    frameExtra_[style] =
        QSize(extents->left() + extents->right(), extents->top() + extents->bottom());
  }
  QRect outer(pos(), size() + frameExtra_[style]);
  int titleBar = extents ? extents->top() : 0;
  if (isVisible()) {
    if (placedByFrame_) return;
    outer = frameGeometry();
    titleBar = geometry().top() - outer.top();
  } else {
    storedPlace_ = outer.topLeft();
    placedByFrame_ = extents.has_value() || style == bsNone;
  }
  const TRect frame =
      Rect(outer.x(), outer.y(), outer.x() + outer.width(), outer.y() + outer.height());
  const TRect stored = Rect(storedPlace_.x(), storedPlace_.y(), storedPlace_.x() + outer.width(),
                            storedPlace_.y() + outer.height());
  const TRect placed = FrameOnScreen(stored, titleBar);
  if (placed == frame) return;
  if (extents) {
    setGeometry(QRect(QPoint(placed.Left + extents->left(), placed.Top + extents->top()), size()));
  } else {
    move(placed.Left, placed.Top);
  }
}

bool TFormWindow::CoversScreen() const {
  const QSize screen = ScreenSize();
  return form_->borderStyle_ == bsNone && form_->Left() == 0 && form_->Top() == 0 &&
         size() == screen;
}
