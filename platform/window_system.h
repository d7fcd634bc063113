// Whether the program can reach its window system at all, asked before Qt is started.
#pragma once

// False, after one line on stderr naming the display, when the window system is X11 and
// its display cannot be opened; Qt would abort there. The display and the platform are
// Qt's: its -display and -platform options, else DISPLAY and QT_QPA_PLATFORM. Other
// platforms (offscreen, Wayland) are left to Qt.
bool WindowSystemReachable(int argc, char** argv);
