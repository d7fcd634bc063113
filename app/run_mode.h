// The run modes and the command line's say in them.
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
