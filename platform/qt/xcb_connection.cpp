// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/xcb_connection.h"

#include <QGuiApplication>

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

xcb_connection_t* QtXcbConnection() {
  if (!qGuiApp || QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The display's name as Qt opened it, which a -display argument may have given.
xcb_connection_t* NewXcbConnection() {
  if (!QtXcbConnection()) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  xcb_connection_t* c = xcb_connect(display ? XDisplayString(display) : nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  return c;
}
