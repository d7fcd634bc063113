// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/host_window.h"
#include "platform/program_identity.h"

#include "platform/qt/backend_state.h"
#include "platform/qt/host.h"
#include "platform/qt/xcb_connection.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The root of the screen Qt shows its windows on, the one DISPLAY (or -display) names:
// the root that a window of its own has.
xcb_window_t QtRoot(xcb_connection_t* c) {
  QWindow probe;
  probe.create();
  ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(probe.winId())), nullptr),
      &std::free);
  return geometry ? geometry->root : xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The host's size, or why the window cannot hold the program's window, on one line. A
// pixmap has a size but is no window; a window that takes input only can have no child
// that shows anything; one on another screen no child from this one.
std::optional<QSize> HostableSize(xcb_connection_t* c, xcb_window_t window, xcb_window_t root) {
  const auto attributesAsked = xcb_get_window_attributes(c, window);
  const auto geometryAsked = xcb_get_geometry(c, window);
  xcb_generic_error_t* failed = nullptr;
  ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, attributesAsked, &failed), &std::free);
  std::free(failed);
  failed = nullptr;
  ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryAsked, &failed),
                                              &std::free);
  std::free(failed);
  const auto number = static_cast<unsigned long>(window);
  const char* name = ProgramIdentity().Name.c_str();
  if (!attributes || !geometry) {
    std::fprintf(stderr, "%s: there is no window 0x%lx to draw in\n", name, number);
  } else if (attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
    std::fprintf(stderr, "%s: window 0x%lx takes input only: nothing can be drawn in it\n", name,
                 number);
  } else if (geometry->root != root) {
    std::fprintf(stderr, "%s: window 0x%lx is on another screen than the display's\n", name,
                 number);
  } else {
    return QSize(geometry->width, geometry->height);
  }
  return std::nullopt;
}

// Its changes of size and its end reach us, beside whatever Qt itself asks of the window
// (of the root window, say).
void HearStructureOf(xcb_connection_t* c, xcb_window_t window) {
  ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr),
      &std::free);
  const std::uint32_t mask =
      (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
}

// The host's size in the desktop's logical pixels, which the form works in: on a scaled
// desktop the host's own pixels divided by the ratio, rounded up, so that the surface,
// put at the ratio, covers all of the host (a last part row or column past it is cut).
QSize LogicalSize(const QSize& size) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen ? screen->devicePixelRatio() : 1;
  if (ratio == 1) return size;
  return QSize(int(std::ceil(size.width() / ratio)), int(std::ceil(size.height() / ratio)));
}

void PlaceGuest() {
  const QSize size = LogicalSize(State().host->size);
  State().host->guest->setGeometry(0, 0, size.width(), size.height());
}

void HostResized(const QSize& size) {
  if (size == State().host->size) return;
  State().host->size = size;
  if (State().host->guest) PlaceGuest();
}

void HostGone() {
  State().host->guest = nullptr;
  if (const auto gone = std::exchange(State().host->gone, nullptr)) gone();
}

class HostFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !State().host) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        if (configure->window == State().host->window) {
          HostResized(QSize(configure->width, configure->height));
        }
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* destroy = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroy->window == State().host->window) HostGone();
        break;
      }
    }
    return false;
  }
};

}  // namespace

bool HostIn(TWindowId id) {
  xcb_connection_t* c = QtXcbConnection();
  if (!c) {
    std::fprintf(stderr, "%s: drawing in another window needs X11\n",
                 ProgramIdentity().Name.c_str());
    return false;
  }
  const xcb_window_t root = QtRoot(c);
  const xcb_window_t window = id == kRootWindow ? root : xcb_window_t(id);
  const auto size = HostableSize(c, window, root);
  if (!size) return false;
  HearStructureOf(c, window);
  State().host = THost{window, window == root, *size, nullptr, nullptr};
  QCoreApplication::instance()->installNativeEventFilter(new HostFilter);  // for good
  return true;
}

bool Hosted() {
  return State().host.has_value();
}

std::optional<QSize> HostSize() {
  if (!State().host) return std::nullopt;
  return LogicalSize(State().host->size);
}

// On the root window the form is the desktop's background: below every other window and
// past the window manager.
Qt::WindowFlags HostedWindowFlags() {
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus;
  if (State().host && State().host->root)
    flags |= Qt::BypassWindowManagerHint | Qt::WindowStaysOnBottomHint;
  return flags;
}

void ShowInHost(QWidget* window, std::function<void()> gone) {
  State().host->guest = window;
  State().host->gone = std::move(gone);
  window->winId();
  if (!State().host->root) {
    // Qt's own window for the host, which lives as long as the program.
    window->windowHandle()->setParent(QWindow::fromWinId(State().host->window));
    HearStructureOf(QtXcbConnection(), State().host->window);
  }
  PlaceGuest();
  window->show();
  if (State().host->root) window->lower();
}

// Only Windows' settings name an owner; an X11 desktop has no caller that does.
void OwnBy(TWindowId) {}

std::optional<QRect> ScreenAreaOf(QWidget* window) {
  xcb_connection_t* c = QtXcbConnection();
  if (!c) return std::nullopt;
  ReplyPtr<xcb_get_geometry_reply_t> own(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window->winId())), nullptr),
      &std::free);
  if (!own) return std::nullopt;
  ReplyPtr<xcb_get_geometry_reply_t> root(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, own->root), nullptr), &std::free);
  if (!root) return std::nullopt;
  // In the desktop's logical pixels, as Qt's screens are; rounded up, so that a last
  // part column or row of the root's pixels is covered too.
  const double ratio = window->devicePixelRatioF();
  if (ratio == 1) return QRect(0, 0, root->width, root->height);
  return QRect(0, 0, int(std::ceil(root->width / ratio)), int(std::ceil(root->height / ratio)));
}
