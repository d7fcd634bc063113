// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Under Wine an X window manager moves, sizes and minimizes the windows it manages itself,
// and its answers, late on a loaded machine, undo what the program set after them: a
// window it was told to make 64 x 48 comes out 104 x 1. Windows has no such thing. The
// test programs leave their windows unmanaged, as Windows has them.
#pragma once

#include <optional>

// Wine's X driver reads the setting once, as the process starts: the first time, this
// makes it for this program and runs the same command line once more, and gives that
// run's exit code, which the caller returns; afterwards, and outside Wine, nothing.
std::optional<int> RunUnmanagedUnderWine();
