// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/qt/window_exposures.h"

#include "platform/qt/backend_state.h"
#include "platform/qt/xcb_connection.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <map>

namespace {

struct TTaken {
  std::function<void(const std::vector<TRect>&)> exposed;
  std::vector<TRect> series;  // the parts heard of since the last series ended
};

class ExposureFilter : public QAbstractNativeEventFilter {
 public:
  std::map<QWidget*, std::function<void(const QRect&)>> watched;
  std::map<std::uint32_t, TTaken> taken;

  // A taken window's exposures stop here; Qt goes on to handle the others as ever.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
    const auto* expose = static_cast<const xcb_expose_event_t*>(message);
    if (const auto at = taken.find(expose->window); at != taken.end()) {
      at->second.series.push_back(
          Rect(expose->x, expose->y, expose->x + expose->width, expose->y + expose->height));
      if (expose->count == 0) {
        // The handler may release the window, and with it the entry.
        const std::vector<TRect> parts = std::move(at->second.series);
        at->second.series.clear();
        const auto exposed = at->second.exposed;
        exposed(parts);
      }
      return true;
    }
    for (const auto& [window, exposed] : watched) {
      // A window made anew for other frame flags has a new id, so it is asked each time.
      if (window->internalWinId() == expose->window) {
        exposed(QRect(expose->x, expose->y, expose->width, expose->height));
      }
    }
    return false;
  }
};

// Installed on first need; it lives as long as the application.
ExposureFilter& Filter() {
  if (!State().exposures) {
    State().exposures = new ExposureFilter;
    QCoreApplication::instance()->installNativeEventFilter(State().exposures);
  }
  return *static_cast<ExposureFilter*>(State().exposures);
}

// Another client's window sends us nothing we have not asked for.
void AskForExposures(std::uint32_t window) {
  xcb_connection_t* c = QtXcbConnection();
  if (!c) return;
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!attributes) return;
  const std::uint32_t mask = attributes->your_event_mask;
  std::free(attributes);
  if (mask & XCB_EVENT_MASK_EXPOSURE) return;
  const std::uint32_t wanted = mask | XCB_EVENT_MASK_EXPOSURE;
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &wanted);
}

}  // namespace

void WatchExposures(QWidget* window, std::function<void(const QRect&)> exposed) {
  Filter().watched[window] = std::move(exposed);
}

void StopWatchingExposures(QWidget* window) {
  Filter().watched.erase(window);
}

void TakeExposures(std::uint32_t window,
                   std::function<void(const std::vector<TRect>& parts)> exposed) {
  AskForExposures(window);
  Filter().taken[window] = TTaken{std::move(exposed), {}};
}

void ReleaseExposures(std::uint32_t window) {
  Filter().taken.erase(window);
}
