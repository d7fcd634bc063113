// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/application.h"

#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/first_paint.h"
#include "platform/form.h"
#include "platform/host_window.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/blank_pointer.h"
#include "platform/qt/host.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/termination.h"
#include "platform/qt/wayland_connection.h"
#include "platform/qt/window_gone.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSessionManager>

#include <cstdio>
#include <utility>

TApplication Application;
TScreen Screen;

void FlushDrawn() {
  FlushPresenters();
}

std::shared_ptr<TBackendState> NewBackendState() {
  return std::make_shared<TBackendState>();
}

void TApplication::Initialize(int& argc, char** argv) {
  if (!qApp) new QApplication(argc, argv);
  NoteToolkitStarted();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  KeepBlankPointersBlank();
  EndAsACloseWhenDisconnected();
  CloseOnTerminationSignals();
  EndAsACloseWhenCompositorGone();
  LeaveFramesToTheCompositor();
  QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                   [](QSessionManager&) { TWindowEvents::SessionEnding(); });
}

void TApplication::Run() {
  if (!terminated_) QApplication::exec();
}

// The loop ends whatever the windows say: quit() would first ask every window, a
// foreign host's among them, to close, and give up when one does not.
void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::exit(0);
}

void TApplication::SetIcon(const TIcon& icon) {
  const QIcon qicon(QPixmap::fromImage(ToQImage(icon)));
  QApplication::setWindowIcon(qicon);
  // A minimized window sends nothing else that would flush the new icon property to the
  // window manager, so it is sent now, as the old desktop repainted the icon at once.
  QGuiApplication::sync();
}

void TApplication::ShowExceptionBox(const std::string& text) {
  if (State().connectionLost) {
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), text.c_str());
    return;
  }
  QWidget* owner = MainForm && MainForm->Visible() ? WidgetOf(*MainForm) : nullptr;
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title),
                  QString::fromStdString(text), QMessageBox::Ok, owner);
  // Above a full-screen saver, and with a pointer to press OK with.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setCursor(Qt::ArrowCursor);
  if (owner) owner->unsetCursor();
  box.exec();
}

// The host's window, while hosted, stands for the screen.
int TScreen::Width() const {
  if (const auto host = HostSize()) return host->width();
  return QGuiApplication::primaryScreen()->size().width();
}
int TScreen::Height() const {
  if (const auto host = HostSize()) return host->height();
  return QGuiApplication::primaryScreen()->size().height();
}

std::vector<TRect> TScreen::Monitors() const {
  if (const auto host = HostSize()) return {Rect(0, 0, host->width(), host->height())};
  const QScreen* primary = QGuiApplication::primaryScreen();
  std::vector<TRect> monitors;
  const auto add = [&](const QScreen* screen) {
    const QRect r = screen->geometry();
    monitors.push_back(Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
  };
  add(primary);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) add(screen);
  }
  return monitors;
}

TRect TScreen::Desktop() const {
  const QRect r = QGuiApplication::primaryScreen()->virtualGeometry();
  return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
