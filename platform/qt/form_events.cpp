// The form's input, activation and close, from Qt's events.
#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

void TFormWindow::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  RaiseEvent(form_->OnMouseMove, form_, ssNone, at.x(), at.y());
}

void TFormWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) leftPressed_ = true;
}

// A click is a press and a release of the left button on the client area.
void TFormWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !leftPressed_) return;
  leftPressed_ = false;
  if (!rect().contains(e->position().toPoint())) return;
  RaiseEvent(form_->OnClick, form_);
}

// Only keys that type a character reach OnKeyPress. Qt gives Delete the text "\x7f";
// on the old platform it typed nothing, like the arrow keys.
void TFormWindow::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  if (text.isEmpty() || e->key() == Qt::Key_Delete) return;
  const char latin = text.at(0).toLatin1();
  char key = latin ? latin : '?';
  RaiseEvent(form_->OnKeyPress, form_, key);
}

void TFormWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    RaiseEvent(form_->OnActivate, form_);
  }
  QWidget::changeEvent(e);
}

void TFormWindow::closeEvent(QCloseEvent* e) {
  if (form_->closing_) return e->accept();
  if (!form_->RunCloseHandlers()) return e->ignore();
  e->accept();
  if (Application.MainForm == form_) Application.Terminate();
}
