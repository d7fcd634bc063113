// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/wayland_connection.h"

#include "platform/backend.h"
#include "platform/qt/backend_state.h"
#include "platform/qt/window_gone.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Null unless Qt runs on its Wayland platform, so the callers below answer null elsewhere.
QPlatformNativeInterface* WaylandInterface() {
  if (!qGuiApp || QGuiApplication::platformName() != "wayland") return nullptr;
  return QGuiApplication::platformNativeInterface();
}

}  // namespace

wl_display* QtWaylandDisplay() {
  QPlatformNativeInterface* native = WaylandInterface();
  return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                : nullptr;
}

// Calls `each` for every global the compositor announces and returns once the roundtrip is done.
// The registry is gone by then, so `each` must not keep it, and a pointer to `each` itself is
// enough as the listener's data.
void EachQtGlobal(wl_display* display,
                  const std::function<void(wl_registry*, std::uint32_t, const char*)>& each) {
  wl_event_queue* queue = wl_display_create_queue(display);
  // A proxy takes the queue of the one it is made from. Through the wrapper the registry starts on
  // this queue, while Qt's display keeps its own and none of Qt's events are dispatched here.
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  wl_registry* registry = wl_display_get_registry(wrapped);
  static const wl_registry_listener listener = {
      .global = [](void* data, wl_registry* r, std::uint32_t name, const char* interface,
                   std::uint32_t) { (*static_cast<decltype(&each)>(data))(r, name, interface); },
      .global_remove = [](void*, wl_registry*, std::uint32_t) {},
  };
  wl_registry_add_listener(registry, &listener, const_cast<void*>(static_cast<const void*>(&each)));
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapped);
  // The queue goes last, after the proxies that use it.
  wl_event_queue_destroy(queue);
}

void LeaveFramesToTheCompositor() {
  constexpr const char* kNoFrames = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
  wl_display* display = QtWaylandDisplay();
  // A value already in the environment is kept, whatever it is.
  if (!display || qEnvironmentVariableIsSet(kNoFrames)) return;
  bool drawsFrames = false;
  EachQtGlobal(display, [&](wl_registry*, std::uint32_t, const char* interface) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) drawsFrames = true;
  });
  if (drawsFrames) qputenv(kNoFrames, "1");
}

wl_surface* QtWaylandSurface(QWindow* window) {
  QPlatformNativeInterface* native = WaylandInterface();
  if (!native || !window || !window->handle()) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

namespace {

QtMessageHandler qtHandler = nullptr;
wl_display* watched = nullptr;

}  // namespace

// The flag is set first, so that whatever the form's close runs can see it. _Exit then skips
// static destructors and exit handlers, which might still use the dead connection.
void CloseAsTheCompositorWent() {
  State().connectionLost = true;
  if (Application.MainForm) TWindowEvents::Gone(*Application.MainForm);
  std::_Exit(0);
}

namespace {

// Qt's warning is shown as ever; once the connection has an error, it is Qt's last. Its
// reading thread may be the first to see the error: it waits while the loop runs the
// close, and the loop, reaching the error itself meanwhile, runs it there.
void EndOnConnectionError(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Passed on first, since the process may end below.
  qtHandler(type, context, text);
  if (wl_display_get_error(watched) == 0) return;
  // A blocking call to the loop from its own thread would deadlock, so that thread runs the close
  // directly.
  if (QThread::currentThread() != qApp->thread()) {
    QMetaObject::invokeMethod(qApp, &CloseAsTheCompositorWent, Qt::BlockingQueuedConnection);
    return;
  }
  // The close may itself cause messages that come back here; the exchange lets only the first
  // start it.
  static bool closing = false;
  if (!std::exchange(closing, true)) CloseAsTheCompositorWent();
}

}  // namespace

void EndAsACloseWhenCompositorGone() {
  // Set before the handler is installed, as the handler reads it at each message. Without a
  // Wayland display Qt's handler stays.
  watched = QtWaylandDisplay();
  if (watched) qtHandler = qInstallMessageHandler(EndOnConnectionError);
}
