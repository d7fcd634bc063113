// Qt's own connection to the Wayland compositor, for the backend's files that speak the
// protocol beside Qt.
#pragma once

struct wl_display;
struct wl_surface;
class QWindow;

// Qt's display connection; none where Qt does not run on Wayland.
wl_display* QtWaylandDisplay();

// The window's surface as Qt made it; none before Qt has made it (a window not yet
// configured by the compositor, or hidden).
wl_surface* QtWaylandSurface(QWindow* window);
