// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "read_only_file.h"

#include <windows.h>

#include <filesystem>

// The attribute holds for administrators too.
bool MakeReadOnly(const std::string& path, bool readOnly) {
  return SetFileAttributesW(std::filesystem::path(path).c_str(),
                            readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}
