// What "--help" and "--version" print. These two first arguments answer on standard
// output and end the program before anything needs a display; every other first argument
// keeps its run mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text to print for the first argument, ending in a newline; none when the argument
// starts a run mode. The comparison is exact, as for "/s" and "/c".
std::optional<std::string> ProgramInfoFor(std::string_view argument);
