// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// For backends whose system starts the saver itself when idle (Windows) or that have no
// system (the stub): a session that reports no idle time.
#include "platform/idle_session.h"

bool OpenIdleSession(int&, char**, TIdleListener&) {
  return true;
}
std::optional<TIdleSource> WatchSessionIdle(std::uint32_t) {
  return std::nullopt;
}
void AskSessionInhibited() {}
std::optional<std::uint32_t> DesktopIdleDelay() {
  return std::nullopt;
}
bool ServeScreenSaverInhibits() {
  return false;
}
void StartSaver() {}
void CloseIdleSession() {}
int RunIdleSession() {
  return 0;
}
