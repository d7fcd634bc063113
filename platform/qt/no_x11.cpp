// A build without X11: no window system to ask directly, so every answer is unknown and
// the callers take their fallbacks.
#include "platform/qt/presenter.h"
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
void TakeExposures(std::uint32_t, std::function<void(const std::vector<TRect>&)>) {}
void ReleaseExposures(std::uint32_t) {}

std::unique_ptr<TPresenter> CreatePresenter() {
  return nullptr;
}
void FlushPresenters() {}

bool WindowSystemReachable(int, char**) {
  return true;
}
