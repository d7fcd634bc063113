// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/window_gone.h"

#include "platform/backend.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/xcb_connection.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>

// Picks the destruction of one watched window out of Qt's raw X events and, separately, turns an
// exit after a failed X connection into a close of the main form. The filter gets events only
// between the watch's constructor, which installs it with the application object, and its
// destructor. The exit path uses no watch: it runs as an exit handler and checks the connection
// itself.
struct TWindowGoneWatch::TFilter : QAbstractNativeEventFilter {
  QWidget* window;
  std::function<void()> gone;

  TFilter(QWidget* w, std::function<void()> g) : window(w), gone(std::move(g)) {}

  // Qt's own destruction of a window it made anew has the old id, no longer the
  // window's; ours comes after the watch has ended.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !gone) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client: 0x91 & 0x7F is 0x11, XCB_DESTROY_NOTIFY, so a
    // sent one counts too.
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
    // internalWinId() is 0 while the widget has no native window and, unlike winId(), does not
    // create one.
    if (window->internalWinId() == 0 || destroy->window != window->internalWinId()) return false;
    // Emptied before the call, so an event arriving while the callback runs cannot start it again.
    std::exchange(gone, nullptr)();
    return false;
  }
};

TWindowGoneWatch::TWindowGoneWatch(QWidget* window, std::function<void()> gone)
    : filter_(std::make_unique<TFilter>(window, std::move(gone))) {
  QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}

TWindowGoneWatch::~TWindowGoneWatch() {
  // The application object may already be gone when the watch ends.
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
  }
}

namespace {

void EndAsAClose() {
  xcb_connection_t* c = QtXcbConnection();
  // Exit handlers run at every normal exit; with a working connection the exit goes on with its
  // own code.
  if (!c || !xcb_connection_has_error(c)) return;
  State().connectionLost = true;
  if (Application.MainForm) TWindowEvents::Gone(*Application.MainForm);
  // Replaces the exit code and skips the remaining exit handlers and static destructors; calling
  // exit() again from a handler is undefined.
  std::_Exit(0);
}

}  // namespace

void EndAsACloseWhenDisconnected() {
  std::atexit(EndAsAClose);
}
