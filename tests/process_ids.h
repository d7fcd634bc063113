// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Process ids for tests of what a run leaves named after its process.
#pragma once

// This process's id, as the system numbers it.
unsigned long ThisProcessId();

// The id of a process that has ended, which names nothing now; 0 when none could be run.
unsigned long EndedProcessId();
