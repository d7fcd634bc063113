// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Seams for the tests and the benchmarks, apart from what the program itself uses.
#pragma once

#include <functional>
#include <string>

// While set, the standard exception box is not shown: the replacement gets the text the
// box would show instead (the message and its full stop). The box is modal, so a test
// on an offscreen platform would wait for an OK nobody presses. Empty puts the box back.
// A hosted run's line on standard error is not a box and stays as it is.
using TExceptionBoxReplacement = std::function<void(const std::string& text)>;
void ReplaceExceptionBox(TExceptionBoxReplacement replacement);
