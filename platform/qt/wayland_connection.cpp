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

#include <cstdlib>
#include <utility>

namespace {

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

wl_surface* QtWaylandSurface(QWindow* window) {
  QPlatformNativeInterface* native = WaylandInterface();
  if (!native || !window || !window->handle()) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

namespace {

QtMessageHandler qtHandler = nullptr;
wl_display* watched = nullptr;

void EndAsAClose() {
  State().connectionLost = true;
  if (Application.MainForm) TWindowEvents::Gone(*Application.MainForm);
  std::_Exit(0);
}

// Qt's warning is shown as ever; once the connection has an error, it is Qt's last. Its
// reading thread may be the first to see the error: it waits while the loop runs the
// close, and the loop, reaching the error itself meanwhile, runs it there.
void EndOnConnectionError(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  qtHandler(type, context, text);
  if (wl_display_get_error(watched) == 0) return;
  if (QThread::currentThread() != qApp->thread()) {
    QMetaObject::invokeMethod(qApp, &EndAsAClose, Qt::BlockingQueuedConnection);
    return;
  }
  static bool closing = false;
  if (!std::exchange(closing, true)) EndAsAClose();
}

}  // namespace

void EndAsACloseWhenCompositorGone() {
  watched = QtWaylandDisplay();
  if (watched) qtHandler = qInstallMessageHandler(EndOnConnectionError);
}
