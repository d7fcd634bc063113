// The run modes, the command line's say in them, and what each mode does. A mode answers
// every question below in its own case; a mode left out of a switch fails to compile.
#pragma once

#include "platform/host_window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum TRunMode : std::uint8_t {
  rmSaver = 0,
  rmSetup = 1,
  rmSetupFromWindow = 2,
  rmWindow = 3,
  rmHosted = 4,
};

// The first argument: blanks and control characters before it are skipped, and it
// runs to the next one or the end. There is no quoting.
std::string FirstArgument(std::string_view cmdLine);

// "/c" sets up, "/s" saves the screen, "--root" or "-root" draws into the window of
// $XSCREENSAVER_WINDOW (else the screen's root window), "-window-id ID" or "--window-id ID"
// into window ID; anything else, a window argument without a good number among it, or
// nothing, runs in a window. Only the first argument counts, and the window number after
// a window argument.
TRunMode RunModeFor(std::string_view cmdLine);

// The window a hosted run draws into: for "-window-id", the number after it; for "--root",
// the number $XSCREENSAVER_WINDOW holds, else (unset, or no window number) the screen's
// root window. None when the command line starts no hosted run.
std::optional<TWindowId> HostWindowFor(std::string_view cmdLine, const char* xscreensaverWindow);

// A window number: decimal, or hexadecimal after "0x" or "0X", nonzero, and within the
// 32 bits of the window system's numbers; nothing else around it.
std::optional<TWindowId> WindowNumber(std::string_view text);

// What a mode does, one row a mode, asked as ModeTraits(RunMode).Animates and so on. A row with a
// question left out, and a mode without a row, fail to compile (-Werror=missing-field-initializers,
// -Werror=switch).
struct TModeTraits {
  bool Animates;          // the picture moves over the stars: StartSaver on entering it
  bool ShowsDialog;       // the form is the setup dialog; a save gathers its options
  bool ReturnsToWindow;   // the dialog offers "Save && Return"
  bool EndsOnInput;       // a typed character, or a mouse moved from its first place, closes
  bool SavesWindowPlace;  // a save stores the window's place and client size
  bool OpensDialogOnClick;
  bool RestartsOnResize;        // a new client size starts the animation afresh...
  bool KeepsRoomAroundPicture;  // ...after growing the client to 1.25 times the picture
  bool RunsAlone;               // ends at once when another instance runs
  bool CountsAsInstance;        // asks whether another runs, and counts as one from then on
  bool DrawsInHost;             // the surface lies in another program's window (HostIn)
  bool CoversEveryMonitor;      // the monitors beside the primary one get black covers
};

constexpr TModeTraits ModeTraits(TRunMode mode) {
  // clang-format off
  switch (mode) {
    //                              animates dialog return input  place  click  resize room   alone  count  host   covers
    case rmSaver:           return {true,    false, false, true,  false, false, false, false, true,  true,  false, true};
    case rmSetup:           return {false,   true,  false, true,  false, false, false, false, false, true,  false, false};
    case rmSetupFromWindow: return {false,   true,  true,  true,  false, false, false, false, false, true,  false, false};
    case rmWindow:          return {true,    false, false, false, true,  true,  true,  true,  false, true,  false, false};
    // The host owns keyboard and mouse and decides the size; daemons run one per monitor.
    case rmHosted:          return {true,    false, false, false, false, false, true,  false, false, false, true,  false};
  }
  // clang-format on
  return {};
}
