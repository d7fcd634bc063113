// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A build without Wayland: Qt paints the surface on a Wayland compositor.
#include "platform/qt/presenter.h"
#include "platform/qt/wayland_connection.h"
#include "platform/qt/window_gone.h"

std::unique_ptr<TPresenter> CreateWaylandPresenter() {
  return nullptr;
}

std::unique_ptr<TPresenter> CreateOwnWaylandWindow(TOwnWindow) {
  return nullptr;
}

void EndAsACloseWhenCompositorGone() {}

void LeaveFramesToTheCompositor() {}
