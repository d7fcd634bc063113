// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A form's window destroyed by another program.
#pragma once

#include <functional>
#include <memory>

class QWidget;

// While it lives, runs `gone` once when another client destroys the window's X window
// (XDestroyWindow, a window manager's kill): Qt never hears of that and would run on
// without a window. A window Qt makes anew for other frame flags is the one watched from
// then on. Nothing comes on platforms other than X11.
// Qt ends its loop with exit(1) when its connection to the X server breaks: the program's
// client killed (xkill, a window manager's kill) or the server gone. From this call on the
// program ends as a close does instead: the main form's close handlers run, a box they
// would show is a line on standard error, and the exit code is 0.
void EndAsACloseWhenDisconnected();
// The same for a Wayland compositor that goes away: Qt ends the program with _exit(1)
// once its connection has failed, after a warning, which is where the close runs.
void EndAsACloseWhenCompositorGone();
// That close, at once: the connection of a window of the program's own has failed.
void CloseAsTheCompositorWent();

class TWindowGoneWatch {
 public:
  TWindowGoneWatch(QWidget* window, std::function<void()> gone);
  ~TWindowGoneWatch();
  TWindowGoneWatch(const TWindowGoneWatch&) = delete;
  TWindowGoneWatch& operator=(const TWindowGoneWatch&) = delete;

  struct TFilter;

 private:
  std::unique_ptr<TFilter> filter_;
};
