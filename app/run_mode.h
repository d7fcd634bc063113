// The run modes, the command line's say in them, and what each mode does. A mode answers
// every question below in its own case; a mode left out of a switch fails to compile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum TRunMode : std::uint8_t { rmSaver = 0, rmSetup = 1, rmSetupFromWindow = 2, rmWindow = 3 };

// The first argument: blanks and control characters before it are skipped, and it
// runs to the next one or the end. There is no quoting.
std::string FirstArgument(std::string_view cmdLine);

// "/c" sets up, "/s" saves the screen, anything else (or nothing) runs in a window.
TRunMode RunModeForArgument(std::string_view argument);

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
};

constexpr TModeTraits ModeTraits(TRunMode mode) {
  // clang-format off
  switch (mode) {
    //                              animates dialog return input  place  click  resize room   alone
    case rmSaver:           return {true,    false, false, true,  false, false, false, false, true};
    case rmSetup:           return {false,   true,  false, true,  false, false, false, false, false};
    case rmSetupFromWindow: return {false,   true,  true,  true,  false, false, false, false, false};
    case rmWindow:          return {true,    false, false, false, true,  true,  true,  true,  false};
  }
  // clang-format on
  return {};
}
