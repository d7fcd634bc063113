// All the Qt backend keeps for the application's life: Application.Backend(). What
// hosting keeps (host_window_x11.cpp) is still its own.
#pragma once

#include "platform/application.h"

#include <vector>

class QAbstractNativeEventFilter;
class TPresenter;

struct TBackendState {
  // The exposures' filter, installed on first need (window_exposures.cpp).
  QAbstractNativeEventFilter* exposures = nullptr;
  // Every presenter, for the flush when the outermost handler returns.
  std::vector<TPresenter*> presenters;
  // Written by the termination signals' handler, read by the loop; made before the
  // handler is set, so the handler only reads what is there.
  int signalPipe[2] = {-1, -1};
};

inline TBackendState& State() {
  return Application.Backend();
}
