// A build without X11: no window system to ask, so every answer is unknown and the
// callers take their fallbacks.
#include "platform/qt/window_frame.h"

std::optional<QMargins> RequestFrameExtents(QWidget*) {
  return std::nullopt;
}

std::optional<QPoint> CurrentFramePosition(QWidget*) {
  return std::nullopt;
}
