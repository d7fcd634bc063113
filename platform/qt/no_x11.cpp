// A build without X11: no window system to ask directly, so every answer is unknown and
// the callers take their fallbacks.
#include "platform/qt/window_exposures.h"
#include "platform/qt/window_frame.h"
#include "platform/window_system.h"

std::optional<QMargins> RequestFrameExtents(QWidget*) {
  return std::nullopt;
}

std::optional<QPoint> CurrentFramePosition(QWidget*) {
  return std::nullopt;
}

void WatchExposures(QWidget*, std::function<void(const QRect&)>) {}
void StopWatchingExposures(QWidget*) {}

bool WindowSystemReachable(int, char**) {
  return true;
}
