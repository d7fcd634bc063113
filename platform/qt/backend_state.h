// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// All the Qt backend keeps for the application's life: Application.Backend().
#pragma once

#include "platform/application.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractNativeEventFilter;
class TPresenter;
struct xcb_connection_t;

// Another program's window the forms are shown in (host_window_x11.cpp).
struct THost {
  std::uint32_t window = 0;  // XCB_WINDOW_NONE
  bool root = false;
  QSize size;  // in the host's pixels
  QPointer<QWidget> guest;
  std::function<void()> gone;
};

struct TBackendState {
  // The exposures' filter, installed on first need (window_exposures.cpp).
  QAbstractNativeEventFilter* exposures = nullptr;
  // Every presenter, for the flush when the outermost handler returns.
  std::vector<TPresenter*> presenters;
  // Written by the termination signals' handler, read by the loop; made before the
  // handler is set, so the handler only reads what is there.
  int signalPipe[2] = {-1, -1};
  // A close from outside (termination.h) is under way.
  bool closingFromOutside = false;
  // While hosted.
  std::optional<THost> host;
  // The display check's connection, open until Qt has made its own (window_system_x11.cpp).
  xcb_connection_t* checkConnection = nullptr;
  // Qt's connection broke: no box can be shown any more (window_gone_x11.cpp).
  bool connectionLost = false;
};

inline TBackendState& State() {
  return Application.Backend();
}
