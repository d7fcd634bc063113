#include "platform/qt/wayland_connection.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QWindow>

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
