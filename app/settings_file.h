// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The settings record and its file: exactly these 16 bytes, no header, no checksum.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

struct TSaverSettings {
  std::uint8_t Fast;          // "Move Faster"
  std::uint8_t ShowSky;       // "Display Stars"
  std::uint8_t UseColors;     // "Use Colored Stars"
  std::uint8_t UseMoreStars;  // "Use More Stars"
  std::uint8_t Transparent;   // "Transparent Picture"
  std::uint8_t Cycle;         // "Cycle ..."
  std::uint16_t Picture;      // 1..kPictureCount selects a picture; any other value is kept
  std::int16_t WindowLeft;    // window mode: the outer window's place
  std::int16_t WindowTop;
  std::int16_t WindowClientWidth;  // window mode: the client area's size
  std::int16_t WindowClientHeight;
};

// Calls visit(member, offset) for every field of the record, in the file's order; each
// field starts where the one before it ends. Encoding, decoding and the layout checks
// below all take their offsets from here.
template <typename Visit>
constexpr void ForEachSettingsField(Visit&& visit) {
  std::size_t offset = 0;
  const auto field = [&](auto member) {
    visit(member, offset);
    offset += sizeof(std::remove_reference_t<decltype(TSaverSettings{}.*member)>);
  };
  field(&TSaverSettings::Fast);
  field(&TSaverSettings::ShowSky);
  field(&TSaverSettings::UseColors);
  field(&TSaverSettings::UseMoreStars);
  field(&TSaverSettings::Transparent);
  field(&TSaverSettings::Cycle);
  field(&TSaverSettings::Picture);
  field(&TSaverSettings::WindowLeft);
  field(&TSaverSettings::WindowTop);
  field(&TSaverSettings::WindowClientWidth);
  field(&TSaverSettings::WindowClientHeight);
}

// Where a field stands in the file.
template <typename T>
constexpr std::size_t SettingsFieldOffset(T TSaverSettings::*member) {
  std::size_t found = sizeof(TSaverSettings);
  ForEachSettingsField([&](auto field, std::size_t offset) {
    if constexpr (std::is_same_v<decltype(field), T TSaverSettings::*>) {
      if (field == member) found = offset;
    }
  });
  return found;
}

constexpr std::size_t SettingsFieldsSize() {
  std::size_t size = 0;
  ForEachSettingsField([&](auto member, std::size_t offset) {
    size = offset + sizeof(std::remove_reference_t<decltype(TSaverSettings{}.*member)>);
  });
  return size;
}

// The file is the record's memory, field for field: no field left out, none padded.
static_assert(sizeof(TSaverSettings) == 16, "the record is the whole file");
static_assert(SettingsFieldsSize() == sizeof(TSaverSettings), "every field is in the file");
static_assert(SettingsFieldOffset(&TSaverSettings::Picture) == offsetof(TSaverSettings, Picture) &&
                  SettingsFieldOffset(&TSaverSettings::WindowLeft) ==
                      offsetof(TSaverSettings, WindowLeft) &&
                  SettingsFieldOffset(&TSaverSettings::WindowClientHeight) ==
                      offsetof(TSaverSettings, WindowClientHeight),
              "the file's layout is the record's");

constexpr std::size_t kSettingsSize = sizeof(TSaverSettings);
// How long a save waits for the saves of other runs before it goes on without the lock:
// long enough for dozens of runs closing together, short enough that a stuck holder
// never hangs a close.
constexpr std::chrono::milliseconds kSaveLockPatience{2000};
inline constexpr char kSettingsFile[] = "M_EARTH.DAT";

// Little-endian, as the file holds it.
std::array<std::uint8_t, kSettingsSize> EncodeSettings(const TSaverSettings& settings);
TSaverSettings DecodeSettings(const std::array<std::uint8_t, kSettingsSize>& bytes);

// The Windows directory and a separator; the program ends at once when there is none.
std::string SettingsFileName();

// The record in the file, or the defaults given when it cannot be read whole. Never fails.
// What killed saves of ended runs left beside the file goes first (RemoveLeftNewFiles).
TSaverSettings ReadSettingsFile(const std::string& path, const TSaverSettings& defaults);

// Rewrites the file with exactly the record; raises EInOutError.
void WriteSettingsFile(const std::string& path, const TSaverSettings& settings);

// The file as a save finds it: its record, and whether it holds exactly that. None when it
// cannot be read whole, as for ReadSettingsFile.
struct TStoredSettings {
  TSaverSettings Record;
  bool ExactlyOneRecord;
};
std::optional<TStoredSettings> ReadStoredSettings(const std::string& path);

// Puts this run's changes (SettingsToWrite, below) over the file as it stands, holding the
// save lock from the read to the rename, so that runs saving at once keep each other's
// changes. Raises EInOutError as WriteSettingsFile does, and for access denied, writing
// nothing, in a folder that may not hold the settings (CheckSettingsFolder).
void SaveSettingsChanges(const std::string& path, const TSaverSettings& base,
                         const TSaverSettings& mine);

// What a save writes, so that no run undoes another's newer save: the fields in which
// `mine` differs from `base` (the record as this run last read or wrote the file), put
// over the file as it stands. A file that cannot be read whole gets `mine` in full. None
// when the file is exactly that record already.
std::optional<TSaverSettings> SettingsToWrite(const TSaverSettings& base,
                                              const TSaverSettings& mine,
                                              const std::optional<TStoredSettings>& stored);
