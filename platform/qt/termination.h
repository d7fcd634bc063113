// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The ends that come from outside the program's windows, in every mode: each is a close
// of the main form, run from the message loop, so that the close handlers save and the
// program exits with 0. The idle watcher, which has no form, ends its own way on them.
#pragma once

// SIGTERM, SIGINT and SIGHUP, as idle daemons, session managers and a terminal's end send
// them, run `end` from the loop from then on. The first call's `end` holds.
void OnTerminationSignals(void (*end)());

// The termination signals close the main form from then on.
void CloseOnTerminationSignals();

// Closes the main form as a close message would, or ends the loop when there is none
// yet. A second end from outside while the close runs (its error box up, say) ends the
// loop at once: whoever ends the program asked twice.
void CloseFromOutside();
