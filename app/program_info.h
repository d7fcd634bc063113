// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Who the program is: what "--help" and "--version" print, and the names it gives the
// platform. These two first arguments answer on standard output and end the program
// before anything needs a display; every other first argument keeps its run mode.
#pragma once

#include "platform/program_identity.h"

#include <optional>
#include <string>
#include <string_view>

// The first arguments answered here: the help, then the version.
inline constexpr std::string_view kInfoArguments[] = {"--help", "--version"};

// The text to print for the first argument, ending in a newline; none when the argument
// starts a run mode. The comparison is exact, as for "/s" and "/c".
std::optional<std::string> ProgramInfoFor(std::string_view argument);

// The program's name, its settings folder as the system's conventions spell it
// ("kestrava" in the XDG configuration, "Kestrava" in Windows' application data) and its
// lock, for SetProgramIdentity.
TProgramIdentity ThisProgram();
