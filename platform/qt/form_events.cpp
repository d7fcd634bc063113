// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The form's input, activation and close, from Qt's events.
#include "platform/backend.h"
#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>

void TFormWindow::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  TWindowEvents::PointerMoved(*form_, at.x(), at.y());
}

void TFormWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) TWindowEvents::LeftButtonDown(*form_);
}

void TFormWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Qt keeps sending the mouse to the pressed widget, so a release can lie outside the window,
  // even at negative coordinates; the size lets the receiver tell.
  const QPoint at = e->position().toPoint();
  TWindowEvents::LeftButtonUp(*form_, at.x(), at.y(), TSize{width(), height()});
}

void TFormWindow::keyPressEvent(QKeyEvent* e) {
  // One element per code point, and empty for keys without text, such as Shift.
  const std::u32string text = e->text().toStdU32String();
  TWindowEvents::KeyDown(*form_, text, e->key() == Qt::Key_Delete);
}

void TFormWindow::changeEvent(QEvent* e) {
  // Qt sends this event on losing activation too; isActiveWindow picks out the gain.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    TWindowEvents::Activated(*form_);
  }
  QWidget::changeEvent(e);
}

void TFormWindow::closeEvent(QCloseEvent* e) {
  if (!TWindowEvents::CloseAsked(*form_)) return e->ignore();
  e->accept();
  // Qt hides its own window; one of the presenter's goes as well.
  if (own_) StopPresenting();
}
