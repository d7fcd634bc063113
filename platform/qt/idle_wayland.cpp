// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Idle time from the Wayland compositor: ext-idle-notify-v1, else the older
// org_kde_kwin_idle that some compositors offer alone. The compositor's idle-inhibit
// (a playing video's) already keeps both from firing. The connection is this watcher's
// own, apart from Qt's, which it does not start.
#include "platform/qt/idle_sources.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

#include <wayland-client.h>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

namespace {

struct TWaylandIdle {
  wl_display* display = nullptr;
  wl_seat* seat = nullptr;
  ext_idle_notifier_v1* notifier = nullptr;
  org_kde_kwin_idle* kdeIdle = nullptr;
  TIdleListener* listener = nullptr;
  std::function<void()> sessionEnded;
};

TWaylandIdle& State() {
  static TWaylandIdle state;
  return state;
}

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  TWaylandIdle& s = State();
  if (!s.seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
    s.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
    s.notifier = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
    s.kdeIdle = static_cast<org_kde_kwin_idle*>(
        wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry = {Global, GlobalRemoved};

void Idled(void*, ext_idle_notification_v1*) {
  State().listener->Idle();
}
void Resumed(void*, ext_idle_notification_v1*) {
  State().listener->Active();
}
const ext_idle_notification_v1_listener kNotification = {Idled, Resumed};

void KdeIdled(void*, org_kde_kwin_idle_timeout*) {
  State().listener->Idle();
}
void KdeResumed(void*, org_kde_kwin_idle_timeout*) {
  State().listener->Active();
}
const org_kde_kwin_idle_timeout_listener kKdeTimeout = {KdeIdled, KdeResumed};

void Dispatch() {
  TWaylandIdle& s = State();
  if (wl_display_dispatch(s.display) < 0) s.sessionEnded();
}

void Disconnect() {
  TWaylandIdle& s = State();
  wl_display_disconnect(s.display);
  s = TWaylandIdle();
}

}  // namespace

bool WatchWaylandIdle(std::uint32_t milliseconds, TIdleListener& listener, TIdleSource& source,
                      std::function<void()> sessionEnded) {
  // Only a session that names its compositor has one; libwayland would guess a name, and
  // complain on standard error without a runtime folder to look in.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  const bool named = std::getenv("WAYLAND_SOCKET") ||
                     (name && *name && (name[0] == '/' || std::getenv("XDG_RUNTIME_DIR")));
  if (!named) return false;
  TWaylandIdle& s = State();
  s.display = wl_display_connect(nullptr);
  if (!s.display) return false;
  wl_registry* registry = wl_display_get_registry(s.display);
  wl_registry_add_listener(registry, &kRegistry, nullptr);
  if (wl_display_roundtrip(s.display) < 0 || !s.seat || (!s.notifier && !s.kdeIdle)) {
    Disconnect();
    return false;
  }
  s.listener = &listener;
  s.sessionEnded = std::move(sessionEnded);
  if (s.notifier) {
    ext_idle_notification_v1* notification =
        ext_idle_notifier_v1_get_idle_notification(s.notifier, milliseconds, s.seat);
    ext_idle_notification_v1_add_listener(notification, &kNotification, nullptr);
    source = isExtIdleNotify;
  } else {
    org_kde_kwin_idle_timeout* timeout =
        org_kde_kwin_idle_get_idle_timeout(s.kdeIdle, s.seat, milliseconds);
    org_kde_kwin_idle_timeout_add_listener(timeout, &kKdeTimeout, nullptr);
    source = isKdeIdle;
  }
  if (wl_display_roundtrip(s.display) < 0) {
    Disconnect();
    return false;
  }
  // Nothing is sent from here on, so nothing waits to be flushed before the loop sleeps.
  auto* notifier = new QSocketNotifier(wl_display_get_fd(s.display), QSocketNotifier::Read,
                                       QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { Dispatch(); });
  return true;
}
