// The parts of a window that the X server shows again after something covered them.
#pragma once

#include <functional>

class QRect;
class QWidget;

// Calls `exposed` with each part of the window's client area that the window system
// reports exposed, before Qt brings back what its own copy of the window holds there.
// Nothing comes on platforms other than X11.
void WatchExposures(QWidget* window, std::function<void(const QRect&)> exposed);
void StopWatchingExposures(QWidget* window);
