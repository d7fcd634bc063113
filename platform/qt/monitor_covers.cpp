// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/monitor_covers.h"

#include "platform/qt/host.h"
#include "platform/qt/window_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

class TMonitorCover : public QWidget {
 public:
  // The cover of a monitor, which follows it.
  TMonitorCover(QWidget* form, QScreen* screen)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        form_(form) {
    Prepare();
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    QObject::connect(screen, &QScreen::geometryChanged, this,
                     [this](const QRect& geometry) { setGeometry(geometry); });
    // The window manager's full-screen state keeps panels and docks below it.
    showFullScreen();
    raise();
  }

  // The cover of a part of the screen that no monitor shows. The window manager would
  // bring a window there onto a monitor, so it is left out.
  TMonitorCover(QWidget* form, const QRect& area)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::BypassWindowManagerHint),
        form_(form) {
    Prepare();
    setGeometry(area);
    show();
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
  void Prepare() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
    winId();
  }

  QWidget* form_;
};

TMonitorCovers::TMonitorCovers(QWidget* form) : form_(form) {
  added_ = QObject::connect(qApp, &QGuiApplication::screenAdded, [this] { Update(); });
  removed_ = QObject::connect(qApp, &QGuiApplication::screenRemoved, [this](QScreen* screen) {
    if (const auto watch = geometryWatch_.find(screen); watch != geometryWatch_.end()) {
      QObject::disconnect(watch->second);
      geometryWatch_.erase(watch);
    }
    Update(screen);
  });
  primary_ = QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, [this] { Update(); });
}

TMonitorCovers::~TMonitorCovers() {
  QObject::disconnect(added_);
  QObject::disconnect(removed_);
  QObject::disconnect(primary_);
  for (const auto& watch : geometryWatch_) QObject::disconnect(watch.second);
}

void TMonitorCovers::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  Update();
}

// A monitor that moves or changes its size can uncover a part of the screen, or cover one.
void TMonitorCovers::WatchGeometry(QScreen* screen) {
  if (geometryWatch_.contains(screen)) return;
  geometryWatch_[screen] =
      QObject::connect(screen, &QScreen::geometryChanged, [this] { Update(); });
}

// The form is the primary monitor's cover; the window manager keeps a full-screen window
// at its monitor's size, so asking for the primary's place moves it there.
void TMonitorCovers::FitFormToPrimary() {
  QScreen* primary = QGuiApplication::primaryScreen();
  if (form_->windowHandle()->screen() != primary) form_->windowHandle()->setScreen(primary);
  if (form_->geometry() != primary->geometry()) form_->setGeometry(primary->geometry());
}

// While shown, the form on the primary, a cover on every other monitor and on every part
// of the screen no monitor shows; nothing otherwise. The screen that is going, if any, is
// left out already.
void TMonitorCovers::Update(QScreen* going) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  QList<QScreen*> screens = QGuiApplication::screens();
  screens.removeAll(going);
  const auto gone = [&](const auto& cover) {
    return !shown_ || cover.first == primary || !screens.contains(cover.first);
  };
  // The form takes the focus before a cover that has it goes: the focus would fall to
  // the cover's parent or the screen's root, and what is typed until the window manager
  // gives it back would reach no window of ours.
  const QWindow* focused = QGuiApplication::focusWindow();
  bool focusGoes = false;
  for (const auto& cover : covers_) {
    focusGoes = focusGoes || (gone(cover) && cover.second->windowHandle() == focused);
  }
  for (const auto& cover : gapCovers_) focusGoes = focusGoes || cover->windowHandle() == focused;
  if (focusGoes && shown_) TakeFocusNow(form_);
  std::erase_if(covers_, gone);
  gapCovers_.clear();
  if (!shown_) return;
  FitFormToPrimary();
  QRegion uncovered(ScreenAreaOf(form_).value_or(QRect()));
  for (QScreen* screen : screens) {
    WatchGeometry(screen);
    uncovered -= screen->geometry();
    if (screen != primary && !covers_.contains(screen)) {
      covers_[screen] = std::make_unique<TMonitorCover>(form_, screen);
    }
  }
  for (const QRect& area : uncovered) {
    gapCovers_.push_back(std::make_unique<TMonitorCover>(form_, area));
  }
  // The window manager hears of it too, and where the focus could not be taken at once
  // this asks for it.
  if (focusGoes) form_->activateWindow();
}
