#include "platform/qt/monitor_covers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

class TMonitorCover : public QWidget {
 public:
  TMonitorCover(QWidget* form, QScreen* screen)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    winId();
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    QObject::connect(screen, &QScreen::geometryChanged, this,
                     [this](const QRect& geometry) { setGeometry(geometry); });
    // The window manager's full-screen state keeps panels and docks below it.
    showFullScreen();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::black);
  }

  void keyPressEvent(QKeyEvent* e) override { QCoreApplication::sendEvent(form_, e); }

  void mouseMoveEvent(QMouseEvent* e) override {
    const QPointF global = e->globalPosition();
    QMouseEvent moved(QEvent::MouseMove, form_->mapFromGlobal(global), global, e->button(),
                      e->buttons(), e->modifiers());
    QCoreApplication::sendEvent(form_, &moved);
  }

 private:
  QWidget* form_;
};

TMonitorCovers::TMonitorCovers(QWidget* form) : form_(form) {
  const auto update = [this] { Update(); };
  added_ = QObject::connect(qApp, &QGuiApplication::screenAdded, update);
  removed_ = QObject::connect(qApp, &QGuiApplication::screenRemoved, [this](QScreen* screen) {
    covers_.erase(screen);
    Update();
  });
  primary_ = QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, update);
}

TMonitorCovers::~TMonitorCovers() {
  QObject::disconnect(added_);
  QObject::disconnect(removed_);
  QObject::disconnect(primary_);
}

void TMonitorCovers::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  Update();
}

// A cover on each monitor but the primary while shown, and none otherwise.
void TMonitorCovers::Update() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::erase_if(covers_, [&](const auto& cover) {
    return !shown_ || cover.first == primary || !screens.contains(cover.first);
  });
  if (!shown_) return;
  for (QScreen* screen : screens) {
    if (screen != primary && !covers_.contains(screen)) {
      covers_[screen] = std::make_unique<TMonitorCover>(form_, screen);
    }
  }
}
