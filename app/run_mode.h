// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The run modes, the command line's say in them, and what each mode does. A mode answers
// every question below in its own case; a mode left out of a switch fails to compile.
#pragma once

#include "app/idle_watch.h"
#include "app/settings_file.h"
#include "platform/host_window.h"
#include "setup/options.h"
#include "setup/picture_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum TRunMode : std::uint8_t {
  rmSaver = 0,
  rmSetup = 1,
  rmSetupFromWindow = 2,
  rmWindow = 3,
  rmHosted = 4,
  rmIdle = 5,
};

// What the command line asks of one run, read once at the start: the mode, the window
// to draw in or to be owned by, and a hosted run's options.
struct TStart {
  std::string Argument;  // the first argument, which picks the mode; empty for none
  TRunMode Mode = rmWindow;
  // A hosted run's window, always there for one; kRootWindow is the screen's own.
  std::optional<TWindowId> Host;
  // The setup that Windows' screen-saver settings start: their window, which owns the
  // dialog.
  std::optional<TWindowId> Owner;
  // A hosted run's flags: each one given replaces the settings file's value for this run.
  std::array<std::optional<bool>, kOptionCount> Options{};
  std::optional<std::uint16_t> Picture;
  // How long the session must be idle before the idle watcher starts the saver.
  std::uint32_t IdleMilliseconds = kDefaultIdleMilliseconds;
  // One line for each flag that was not understood; the run goes on without it.
  std::vector<std::string> Complaints;
};

// The arguments are the words between blanks and control characters; there is no
// quoting. Only the first argument picks the mode, compared exactly: "/c" sets up, "/s" saves the
// screen, "--root" or "-root" draws into the window of $XSCREENSAVER_WINDOW (else the
// screen's root window), "-window-id ID" or "--window-id ID" into window ID; anything
// else, a window argument without a good number after it, or nothing, runs in a window.
// "--idle [MINUTES]" runs no window: it watches the session's idle time and starts the
// saver after MINUTES (a decimal, 10 unless given) without input.
// Windows' own callers add theirs in the Windows build: "/S" saves the screen too, "/p ID"
// or "/p:ID" draws into window ID, and "/c:ID" or "/c ID" sets up owned by window ID.
// A hosted run reads the flags after its window argument (ReadFlags).
TStart StartFor(std::string_view cmdLine, const std::optional<std::string>& xscreensaverWindow);

// The words that pick a mode as the first argument on every system, each once, in the
// order StartFor tries them; Windows' own callers' words are left out. The usage text and
// the manual page list exactly these.
std::vector<std::string_view> ModeWords();

// The hosted run's flags that take a value, besides each option's "-NAME" and "-no-NAME":
// "-NAME N" with N from Low to High, kept in the start's Field.
struct TValuedFlag {
  std::string_view Name;
  std::string_view Value;  // the value's name in the usage text
  std::string_view What;   // what the value is, for the complaint about a bad one
  std::uint16_t Low, High;
  std::optional<std::uint16_t> TStart::*Field;
};
inline constexpr TValuedFlag kValuedFlags[] = {
    {"picture", "N", "a picture number", 1, kPictureCount, &TStart::Picture},
};

// This run's start record: none is a run in a window.
void SetStart(TStart start);
const TStart& Start();

// A window number: decimal, or hexadecimal after "0x" or "0X", nonzero, and within the
// 32 bits of the window system's numbers; nothing else around it.
std::optional<TWindowId> WindowNumber(std::string_view text);

// The flags of a hosted run, in the hacks' style, with one dash or two: "-NAME" and
// "-no-NAME" for each option of the table (setup/options.h), "-picture N" for picture N,
// and "-window-id ID", which makes window ID the host. Later flags win over earlier ones.
void ReadFlags(const std::vector<std::string>& flags, TStart& start);

// The record as a run started so uses it: the file's values with the start's flags over
// them. LoadSettings applies it to Settings and not to the baseline, so a flag is never a
// change of the run's that a save would write.
void ApplyStartFlags(const TStart& start, TSaverSettings& settings);

// What a mode does, one row a mode, asked as ModeTraits(RunMode).Animates and so on. A row with a
// question left out, and a mode without a row, fail to compile (-Werror=missing-field-initializers,
// -Werror=switch).
struct TModeTraits {
  bool Animates;            // the picture moves over the stars: StartSaver on entering it
  bool ShowsDialog;         // the form is the setup dialog; a save gathers its options
  bool ReturnsToWindow;     // the dialog offers "Save && Return"
  bool EndsOnInput;         // a typed character, or a mouse moved from its first place, closes
  bool EndsOnDeactivation;  // another program taking the activation closes
  bool SavesWindowPlace;    // a save stores the window's place and client size
  bool OpensDialogOnClick;
  bool RestartsOnResize;        // a new client size starts the animation afresh...
  bool KeepsRoomAroundPicture;  // ...after growing the client to 1.25 times the picture
  bool RunsAlone;               // ends at once when another instance runs
  bool CountsAsInstance;        // asks whether another runs, and counts as one from then on
  bool DrawsInHost;             // the surface lies in another program's window (HostIn)
  bool CoversEveryMonitor;      // the monitors beside the primary one get black covers
  bool WatchesIdle;             // no form: starts the saver whenever the session is idle
};

constexpr TModeTraits ModeTraits(TRunMode mode) {
  // clang-format off
  switch (mode) {
    //                              animates dialog return input  deact  place  click  resize room   alone  count  host   covers idle
    case rmSaver:           return {true,    false, false, true,  true,  false, false, false, false, true,  true,  false, true,  false};
    case rmSetup:           return {false,   true,  false, true,  false, false, false, false, false, false, true,  false, false, false};
    case rmSetupFromWindow: return {false,   true,  true,  true,  false, false, false, false, false, false, true,  false, false, false};
    case rmWindow:          return {true,    false, false, false, false, true,  true,  true,  true,  false, true,  false, false, false};
    // The host owns keyboard and mouse and decides the size; daemons run one per monitor.
    case rmHosted:          return {true,    false, false, false, false, false, false, true,  false, false, false, true,  false, false};
    // The watcher is not a saver: the saver it starts must not find it running.
    case rmIdle:            return {false,   false, false, false, false, false, false, false, false, false, false, false, false, true};
  }
  // clang-format on
  return {};
}
