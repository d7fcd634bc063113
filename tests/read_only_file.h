// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Making a file read-only, also for root or an administrator, for tests of a save that
// must fail.
#pragma once

#include <string>

// False where it cannot be done here.
bool MakeReadOnly(const std::string& path, bool readOnly);
