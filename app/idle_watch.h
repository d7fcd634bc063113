// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the idle watcher decides, apart from where its events come from: when an idle
// period starts the saver, when an inhibit keeps it away, and what the desktop's own
// blank means for the delay. The backend (platform/idle_session.h) only reports.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The delay "--idle" waits when it is given no minutes.
constexpr std::uint32_t kDefaultIdleMilliseconds = 10 * 60 * 1000;

// MINUTES as "--idle" takes it: a decimal number above 0, in milliseconds (at least one,
// at most what the idle protocols' 32 bits hold); none for anything else.
std::optional<std::uint32_t> IdleMilliseconds(std::string_view minutes);

// One session's idle periods. Each idle period starts at most one saver: an inhibited
// one, or one the saver ran through, is spent, and only input ends it.
class TIdleWatch {
 public:
  enum TAction : std::uint8_t {
    iaNothing,
    iaAskInhibited,  // ask the session manager; its answer goes to Inhibited
    iaStartSaver,
  };

  // The session has been idle for the delay; heldHere when an inhibit that the watcher
  // serves itself is held.
  TAction Idle(bool heldHere);
  // The session manager's answer to iaAskInhibited.
  TAction Inhibited(bool inhibited);
  // Input after an idle period.
  void Active();
  void SaverEnded();

  bool SaverRunning() const { return phase == phSaving; }

 private:
  enum TPhase : std::uint8_t { phWaiting, phAsking, phSaving, phSpent };
  TPhase phase = phWaiting;
  bool idleNow = false;
};

// The inhibits the watcher itself serves (org.freedesktop.ScreenSaver): each a cookie
// owned by the caller's bus name, which alone may end it, and which ends with the name.
class TInhibits {
 public:
  std::uint32_t Add(const std::string& caller);
  // False when the cookie is not the caller's.
  bool Remove(const std::string& caller, std::uint32_t cookie);
  // The caller left the bus: all of its inhibits end. True when it held any.
  bool CallerGone(const std::string& caller);
  bool Any() const { return !byCookie.empty(); }

 private:
  std::map<std::uint32_t, std::string> byCookie;
  std::uint32_t last = 0;
};

// The line to print once when the desktop blanks the screen itself (GNOME's idle-delay,
// in seconds, 0 for never) no later than the watcher's delay; none when it comes later.
std::optional<std::string> DesktopBlankWarning(std::uint32_t desktopSeconds,
                                               std::uint32_t ourMilliseconds);
