// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/settings_file.h"

#include "platform/windows_services.h"

#include <algorithm>

namespace {

// Every field is one byte or two; two go low byte first.
template <typename T>
void Put(std::uint8_t* at, T value) {
  // Shifting the unsigned form keeps a negative value's bit pattern: -2 as a 16-bit field becomes
  // 0xFFFE and is stored as FE, then FF.
  const auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = std::uint8_t(bits >> (8 * i));
}

template <typename T>
T Get(const std::uint8_t* at) {
  std::make_unsigned_t<T> bits = 0;
  // Each byte is widened to int before the shift, so the high byte survives; FE, FF gives 0xFFFE,
  // which the cast below turns back into -2.
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::make_unsigned_t<T>(at[i] << (8 * i));
  return static_cast<T>(bits);
}

}  // namespace

std::array<std::uint8_t, kSettingsSize> EncodeSettings(const TSaverSettings& s) {
  std::array<std::uint8_t, kSettingsSize> b{};
  ForEachSettingsField([&](auto member, std::size_t offset) { Put(&b[offset], s.*member); });
  return b;
}

TSaverSettings DecodeSettings(const std::array<std::uint8_t, kSettingsSize>& b) {
  TSaverSettings s{};
  ForEachSettingsField([&](auto member, std::size_t offset) {
    // The field's own type decides whether one or two bytes are read; `s.*member` is an lvalue, so
    // its reference has to be stripped first.
    s.*member = Get<std::remove_reference_t<decltype(s.*member)>>(&b[offset]);
  });
  return s;
}

std::string SettingsFileName() {
  const auto dir = GetWindowsDirectory();
  // Halt must not return, because the next line dereferences `dir`.
  if (!dir) Halt();
  return *dir + "/";
}

TSaverSettings ReadSettingsFile(const std::string& path, const TSaverSettings& defaults) {
  RemoveLeftNewFiles(path);
  std::array<std::uint8_t, kSettingsSize> bytes{};
  if (!ReadFileStart(path, bytes.data(), bytes.size())) return defaults;
  return DecodeSettings(bytes);
}

void WriteSettingsFile(const std::string& path, const TSaverSettings& settings) {
  const auto bytes = EncodeSettings(settings);
  RewriteFile(path, bytes.data(), bytes.size());
}

std::optional<TStoredSettings> ReadStoredSettings(const std::string& path) {
  // One byte more than a record tells a longer file from an exact one.
  std::array<std::uint8_t, kSettingsSize + 1> bytes{};
  bool exact = false;
  // A 16-byte file fails this 17-byte read but passes the next, so it is exact; a 20-byte file
  // passes here and stays inexact; a 10-byte file fails both.
  if (!ReadFileStart(path, bytes.data(), bytes.size())) {
    if (!ReadFileStart(path, bytes.data(), kSettingsSize)) return std::nullopt;
    exact = true;
  }
  std::array<std::uint8_t, kSettingsSize> record{};
  std::copy_n(bytes.begin(), kSettingsSize, record.begin());
  return TStoredSettings{DecodeSettings(record), exact};
}

std::optional<TSaverSettings> SettingsToWrite(const TSaverSettings& base,
                                              const TSaverSettings& mine,
                                              const std::optional<TStoredSettings>& stored) {
  if (!stored) return mine;
  TSaverSettings merged = stored->Record;
  // An overlong file is rewritten even when no field changed, which cuts it back to one record.
  bool differs = !stored->ExactlyOneRecord;
  ForEachSettingsField([&](auto member, std::size_t) {
    // With Picture 1 in `base` and 2 in the file, a `mine` of 3 writes 3, while a `mine` of 1
    // leaves the other run's 2.
    if (mine.*member == base.*member || merged.*member == mine.*member) return;
    merged.*member = mine.*member;
    differs = true;
  });
  if (!differs) return std::nullopt;
  return merged;
}

void SaveSettingsChanges(const std::string& path, const TSaverSettings& base,
                         const TSaverSettings& mine) {
  CheckSettingsFolder(path);
  // The lock is a named local so that it lasts through both the read and the write below.
  const TSaveLock lock(path, kSaveLockPatience);
  if (const auto record = SettingsToWrite(base, mine, ReadStoredSettings(path))) {
    WriteSettingsFile(path, *record);
  }
}
