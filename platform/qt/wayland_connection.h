// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Qt's own connection to the Wayland compositor, for the backend's files that speak the
// protocol beside Qt.
#pragma once

#include <cstdint>
#include <functional>

struct wl_display;
struct wl_registry;
struct wl_surface;
class QWindow;

// Qt's display connection; none where Qt does not run on Wayland.
wl_display* QtWaylandDisplay();

// Each global of Qt's display, listed on a queue of our own, so that none of Qt's events
// is dispatched meanwhile. A proxy `each` binds must be moved off that queue at once
// (wl_proxy_set_queue), since the queue goes when this returns.
void EachQtGlobal(
    wl_display* display,
    const std::function<void(wl_registry*, std::uint32_t name, const char* interface)>& each);

// Where the compositor draws the windows' frames itself, Qt is told to draw none: only to
// find out whether it could, Qt would load the OpenGL stack (some 50 MB) at the first
// window's show. Called once Qt is connected, before any window shows; a choice the user
// made for Qt stays.
void LeaveFramesToTheCompositor();

// The window's surface as Qt made it; none before Qt has made it (a window not yet
// configured by the compositor, or hidden).
wl_surface* QtWaylandSurface(QWindow* window);
