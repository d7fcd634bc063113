#include "platform/qt/window_exposures.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QRect>
#include <QWidget>

#include <map>

namespace {

class ExposureFilter : public QAbstractNativeEventFilter {
 public:
  std::map<QWidget*, std::function<void(const QRect&)>> watched;

  // Qt goes on to handle the event as ever.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
    const auto* expose = static_cast<const xcb_expose_event_t*>(message);
    for (const auto& [window, exposed] : watched) {
      // A window made anew for other frame flags has a new id, so it is asked each time.
      if (window->internalWinId() == expose->window) {
        exposed(QRect(expose->x, expose->y, expose->width, expose->height));
      }
    }
    return false;
  }
};

ExposureFilter& Filter() {
  static ExposureFilter* filter = [] {
    auto* f = new ExposureFilter;  // lives as long as the application
    QCoreApplication::instance()->installNativeEventFilter(f);
    return f;
  }();
  return *filter;
}

}  // namespace

void WatchExposures(QWidget* window, std::function<void(const QRect&)> exposed) {
  Filter().watched[window] = std::move(exposed);
}

void StopWatchingExposures(QWidget* window) {
  Filter().watched.erase(window);
}
