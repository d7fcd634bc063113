/*
 * Finds the X connection Qt holds, or gives null without an application object or X11.
 */
#include "platform/qt/xcb_connection.h"

#include <QGuiApplication>

xcb_connection_t* QtXcbConnection() {
  if (!qGuiApp || QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}
