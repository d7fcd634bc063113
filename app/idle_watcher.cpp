// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/idle_watcher.h"

#include "app/idle_watch.h"
#include "platform/idle_session.h"
#include "platform/program_identity.h"

#include <cstdio>

namespace {

// Joins the session backend to the idle decisions. The backend reports events to TWatcher, which
// passes them to its TIdleWatch and TInhibits, and Do turns the resulting action into a backend
// call whose outcome returns as another event. WatchIdle keeps a fixed order: open the session,
// find an idle source, prepare what that source needs, then run the loop.
class TWatcher final : public TIdleListener {
 public:
  void Idle() override { Do(watch.Idle(inhibits.Any())); }
  void Active() override { watch.Active(); }
  void SessionInhibited(bool inhibited) override { Do(watch.Inhibited(inhibited)); }
  void SaverEnded() override { watch.SaverEnded(); }
  std::uint32_t Inhibit(const std::string& caller) override { return inhibits.Add(caller); }
  void UnInhibit(const std::string& caller, std::uint32_t cookie) override {
    // Deliberately ignored: a cookie of another caller's, or none, ends nothing.
    inhibits.Remove(caller, cookie);
  }
  void CallerGone(const std::string& caller) override { inhibits.CallerGone(caller); }

 private:
  void Do(TIdleWatch::TAction action) {
    switch (action) {
      case TIdleWatch::iaNothing:
        break;
      case TIdleWatch::iaAskInhibited:
        AskSessionInhibited();
        break;
      case TIdleWatch::iaStartSaver:
        // Not the form's method of that name. The watch stays in its saving phase until SaverEnded
        // arrives.
        StartSaver();
        break;
    }
  }

  TIdleWatch watch;
  TInhibits inhibits;
};

void Say(const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", ProgramIdentity().Name.c_str(), line.c_str());
}

}  // namespace

int WatchIdle(int& argc, char** argv, std::uint32_t milliseconds) {
  // Static, so the listener given to OpenIdleSession still exists after this function returns.
  static TWatcher watcher;
  // Declared ahead of the open, so its destructor calls CloseIdleSession on every return below,
  // including the one after a refused open.
  struct TClose {
    ~TClose() { CloseIdleSession(); }
  } close;
  if (!OpenIdleSession(argc, argv, watcher)) {
    Say("an idle watcher already runs in this session");
    return 0;
  }
  const std::optional<TIdleSource> source = WatchSessionIdle(milliseconds);
  // Without a source no Idle event could arrive, so the watcher gives up with an error code
  // instead of waiting forever.
  if (!source) {
    Say("this session reports no idle time (no GNOME idle monitor, no Wayland idle protocol, "
        "no X11 SYNC IDLETIME)");
    return 1;
  }
  switch (*source) {
    case isMutterIdleMonitor:
      // Silent both when no delay can be read and when the desktop blanks later than the watcher.
      // The check belongs to this source alone because the warning names GNOME's own setting.
      if (const auto delay = DesktopIdleDelay()) {
        if (const auto warning = DesktopBlankWarning(*delay, milliseconds)) Say(*warning);
      }
      break;
    case isExtIdleNotify:
    case isKdeIdle:
      break;  // the compositor's idle-inhibit holds the idle time off
    case isX11Sync:
      // Deliberately ignored: where another serves it, its inhibits are its own.
      ServeScreenSaverInhibits();
      break;
  }
  return RunIdleSession();
}
