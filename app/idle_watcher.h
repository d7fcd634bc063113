// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// "--idle": no window; whenever the session has been idle for the delay, the saver runs
// as a child, and the watcher waits for it to end and for the next idle period.
#pragma once

#include <cstdint>

// The exit code: 0 after SIGTERM or the session's end, and when another watcher already
// runs in the session; 1 when the session reports no idle time.
int WatchIdle(int& argc, char** argv, std::uint32_t milliseconds);
