// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A build without X11: no window system to ask directly, so every answer is unknown and
// the callers take their fallbacks.
#include "platform/host_window.h"
#include "platform/program_identity.h"
#include "platform/qt/host.h"
#include "platform/qt/idle_sources.h"
#include "platform/qt/presenter.h"
#include "platform/qt/window_exposures.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/window_gone.h"
#include "platform/window_system.h"

#include <cstdio>

std::optional<QMargins> RequestFrameExtents(QWidget*) {
  return std::nullopt;
}

std::optional<QPoint> CurrentFramePosition(QWidget*) {
  return std::nullopt;
}

bool TakeFocusNow(QWidget*) {
  return false;
}

// The callbacks are dropped uncalled, so no exposure is ever reported through these.
void WatchExposures(QWidget*, std::function<void(const QRect&)>) {}
void StopWatchingExposures(QWidget*) {}
void TakeExposures(std::uint32_t, std::function<void(const std::vector<TRect>&)>) {}
void ReleaseExposures(std::uint32_t) {}

std::unique_ptr<TPresenter> CreatePresenter() {
  return CreateWaylandPresenter();
}
void FlushPresenters() {}

bool WindowSystemReachable(int, char**, bool) {
  return true;
}

// Nor can another program's window be drawn in.
bool HostIn(TWindowId) {
  std::fprintf(stderr, "%s: drawing in another window needs X11\n", ProgramIdentity().Name.c_str());
  return false;
}

bool Hosted() {
  return false;
}

std::optional<QSize> HostSize() {
  return std::nullopt;
}

// HostIn always fails in this build, so the flags that keep input and focus off a hosted window
// are not added.
Qt::WindowFlags HostedWindowFlags() {
  return Qt::Window | Qt::FramelessWindowHint;
}

// The widget is not shown and the callback is dropped, so it never runs.
void ShowInHost(QWidget*, std::function<void()>) {}

void OwnBy(TWindowId) {}

// TMonitorCovers::Update takes no answer as an empty area, so it covers the other monitors but no
// gaps between them.
std::optional<QRect> ScreenAreaOf(QWidget*) {
  return std::nullopt;
}

void EndAsACloseWhenDisconnected() {}

// Empty, but it completes the nested type before the destructor below is defined.
struct TWindowGoneWatch::TFilter {};
TWindowGoneWatch::TWindowGoneWatch(QWidget*, std::function<void()>) {}
TWindowGoneWatch::~TWindowGoneWatch() = default;

// Nor is the X server's idle time asked.
bool WatchX11Idle(std::uint32_t, TIdleListener&, std::function<void()>) {
  return false;
}
