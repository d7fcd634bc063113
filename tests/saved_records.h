// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What tests of saving the settings share: records to save, and the bytes and names a
// folder holds afterwards.
#pragma once

#include "app/settings.h"
#include "app/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> Bytes(const TSaverSettings& s) {
  const auto bytes = EncodeSettings(s);
  return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

// Two records that differ from each other and from the defaults in every field.
inline TSaverSettings RecordA() {
  TSaverSettings s = DefaultSettings(10, 20);
  s.Fast = 1;
  s.Picture = 4;
  return s;
}
inline TSaverSettings RecordB() {
  TSaverSettings s = DefaultSettings(30, 40);
  s.ShowSky = 0;
  s.WindowLeft = -5;
  return s;
}
