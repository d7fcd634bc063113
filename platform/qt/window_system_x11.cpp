// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/window_system.h"

#include "platform/program_identity.h"
#include "platform/qt/backend_state.h"

#include <xcb/xcb.h>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value after one of Qt's own options, which it takes with one dash or two.
std::optional<std::string> QtOption(int argc, char** argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == name) return argv[i + 1];
  }
  return std::nullopt;
}

// Only a platform that is surely X11 is asked about: one named "xcb" (with options of its
// own, but no fall-back list), or none named outside a Wayland session.
bool PlatformIsX11(int argc, char** argv) {
  const std::string named =
      QtOption(argc, argv, "-platform").value_or(EnvOrEmpty("QT_QPA_PLATFORM"));
  if (named.empty()) {
    return EnvOrEmpty("WAYLAND_DISPLAY").empty() && EnvOrEmpty("XDG_SESSION_TYPE") != "wayland";
  }
  return named == "xcb" || named.starts_with("xcb:");
}

// The check's connection stays open until Qt has made its own. Were it closed before, a
// server that resets when its last client leaves (Xvfb by default, a bare Xorg) could
// reset while Qt connects, and Qt aborts. Qt's start-up routines take no argument, so
// the connection waits in the backend's state for the one that closes it, which runs once
// the application object has its platform, and so Qt's connection, in place.
void CloseCheckConnection() {
  if (State().checkConnection) xcb_disconnect(State().checkConnection);
  State().checkConnection = nullptr;
}

// Another program's window is an X window, so a hosted run takes Qt's X11 platform (under
// Xwayland too) unless one is named on its command line.
void TakeX11Platform(int argc, char** argv) {
  if (QtOption(argc, argv, "-platform")) return;
  if (EnvOrEmpty("QT_QPA_PLATFORM").starts_with("xcb")) return;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
}

std::string ProgramName(const char* argv0) {
  // Both views, not a string made of either: a temporary would be gone by the next line.
  const std::string_view path =
      argv0 ? std::string_view(argv0) : std::string_view(ProgramIdentity().Name);
  return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace

bool WindowSystemReachable(int argc, char** argv, bool needsX11) {
  if (needsX11) TakeX11Platform(argc, argv);
  if (!PlatformIsX11(argc, argv)) return true;
  const std::string display = QtOption(argc, argv, "-display").value_or(EnvOrEmpty("DISPLAY"));
  xcb_connection_t* c = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  if (xcb_connection_has_error(c) == 0) {
    State().checkConnection = c;
    qAddPreRoutine(CloseCheckConnection);
    return true;
  }
  xcb_disconnect(c);
  const std::string name = ProgramName(argc > 0 ? argv[0] : nullptr);
  if (display.empty() && needsX11 && !EnvOrEmpty("WAYLAND_DISPLAY").empty()) {
    std::fprintf(stderr,
                 "%s: drawing in another window needs an X server (Xwayland): DISPLAY is not set\n",
                 name.c_str());
  } else if (display.empty()) {
    std::fprintf(stderr, "%s: cannot open the display: DISPLAY is not set\n", name.c_str());
  } else {
    std::fprintf(stderr, "%s: cannot open display \"%s\"\n", name.c_str(), display.c_str());
  }
  return false;
}
