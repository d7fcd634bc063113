// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The session's idle time, for the watcher that starts the saver ("--idle"): the backend
// finds the desktop's own account of idleness, asks the session manager about inhibits,
// serves the inhibits nobody else does, and runs the saver as its child. It only reports;
// app/idle_watch.h decides what each report means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where the idle time comes from, in the order they are tried.
enum TIdleSource : std::uint8_t {
  isMutterIdleMonitor,  // GNOME's compositor, on the session bus (Wayland and X11)
  isExtIdleNotify,      // the Wayland protocol ext-idle-notify-v1
  isKdeIdle,            // the older Wayland org_kde_kwin_idle
  isX11Sync,            // the X server's IDLETIME counter, through SYNC alarms
};

// What the backend reports, each on the session's event loop.
class TIdleListener {
 public:
  // The session has been idle for the delay asked.
  virtual void Idle() = 0;
  // Input again after Idle.
  virtual void Active() = 0;
  // The answer to AskSessionInhibited.
  virtual void SessionInhibited(bool inhibited) = 0;
  virtual void SaverEnded() = 0;
  // The org.freedesktop.ScreenSaver calls served here (ServeScreenSaverInhibits), with
  // the caller's unique bus name; CallerGone when such a caller leaves the bus.
  virtual std::uint32_t Inhibit(const std::string& caller) = 0;
  virtual void UnInhibit(const std::string& caller, std::uint32_t cookie) = 0;
  virtual void CallerGone(const std::string& caller) = 0;

 protected:
  ~TIdleListener() = default;
};

// Starts the session's event loop, without a window, and claims the session's one
// watcher: false when another watcher holds it.
bool OpenIdleSession(int& argc, char** argv, TIdleListener& listener);

// Starts reporting idle periods of this many milliseconds from the first source the
// session offers; none when it offers none.
std::optional<TIdleSource> WatchSessionIdle(std::uint32_t milliseconds);

// Asks GNOME's session manager whether idleness is inhibited; a session without it
// answers false at once.
void AskSessionInhibited();

// GNOME's own idle delay (org.gnome.desktop.session idle-delay) in seconds, 0 for never;
// none where it has none.
std::optional<std::uint32_t> DesktopIdleDelay();

// Serves org.freedesktop.ScreenSaver's Inhibit and UnInhibit on the session bus when
// nobody else does; false when another owns the name or there is no bus.
bool ServeScreenSaverInhibits();

// Starts the saver ("/s" of this same program) as a child.
void StartSaver();

// Ends what OpenIdleSession started; called whatever became of it, before the program
// ends.
void CloseIdleSession();

// Runs the loop until SIGTERM, SIGINT or SIGHUP, which end a running saver too, or until
// the session itself ends; the exit code.
int RunIdleSession();
