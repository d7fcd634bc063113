// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Who the program is, in the names the platform gives the system and the user. The program
// tells it once, first thing at its start; until then every name is empty, and the
// services that need one find no place (GetWindowsDirectory) or no lock.
#pragma once

#include <string>

struct TProgramIdentity {
  std::string Name;            // starts each line on standard error
  std::string SettingsFolder;  // the folder of the settings in the user's configuration
  std::string LockName;        // the lock every running instance holds: a file, or a mutex
};

void SetProgramIdentity(TProgramIdentity identity);
const TProgramIdentity& ProgramIdentity();
