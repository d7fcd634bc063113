// Qt's own connection to the X server, for the parts of the backend that ask the server
// directly.
#pragma once

#include <xcb/xcb.h>

// Qt's connection; none where Qt does not run on X11 (the offscreen platform, Wayland).
xcb_connection_t* QtXcbConnection();
