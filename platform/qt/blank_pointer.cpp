// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/blank_pointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

class TBlankPointerFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Enter || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->cursor().shape() != Qt::BlankCursor) return false;
    // Qt passes on only a changed shape. Both reach the compositor in one flush, before
    // it draws the pointer again.
    window->setCursor(Qt::ArrowCursor);
    window->setCursor(Qt::BlankCursor);
    return false;
  }
};

}  // namespace

void KeepBlankPointersBlank() {
  if (!QGuiApplication::platformName().startsWith("wayland")) return;
  QCoreApplication::instance()->installEventFilter(new TBlankPointerFilter);  // for good
}
