#include "platform/qt/blank_pointer.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

QCursor InvisibleCursor() {
  QBitmap none(1, 1);
  none.fill(Qt::color0);
  return QCursor(none, none);
}

class TBlankPointerFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Enter || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->cursor().shape() != Qt::BlankCursor) return false;
    // Qt passes on only a changed shape: an invisible one of another shape first, so
    // that nothing shows in between.
    window->setCursor(invisible_);
    window->setCursor(Qt::BlankCursor);
    return false;
  }

 private:
  QCursor invisible_ = InvisibleCursor();
};

}  // namespace

void KeepBlankPointersBlank() {
  if (!QGuiApplication::platformName().startsWith("wayland")) return;
  QCoreApplication::instance()->installEventFilter(new TBlankPointerFilter);  // for good
}
