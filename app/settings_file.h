// The settings record and its file: exactly these 16 bytes, no header, no checksum.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct TSaverSettings {
  std::uint8_t Fast;          // "Move Faster"
  std::uint8_t ShowSky;       // "Display Stars"
  std::uint8_t UseColors;     // "Use Colored Stars"
  std::uint8_t UseMoreStars;  // "Use More Stars"
  std::uint8_t Transparent;   // "Transparent Picture"
  std::uint8_t Cycle;         // "Cycle ..."
  std::uint16_t Picture;      // 1..7 selects a picture; any other value is kept as it is
  std::int16_t WindowLeft;    // window mode: the outer window's place
  std::int16_t WindowTop;
  std::int16_t WindowClientWidth;  // window mode: the client area's size
  std::int16_t WindowClientHeight;
};
static_assert(sizeof(TSaverSettings) == 16, "the record is the whole file");
static_assert(offsetof(TSaverSettings, Picture) == 6 && offsetof(TSaverSettings, WindowLeft) == 8 &&
                  offsetof(TSaverSettings, WindowClientHeight) == 14,
              "fields at their file offsets");

constexpr std::size_t kSettingsSize = sizeof(TSaverSettings);
constexpr const char* kSettingsFile = "M_EARTH.DAT";

// The six on/off options, in the record's order: one table for the defaults and for
// the dialog's check boxes.
struct TOptionField {
  std::uint8_t TSaverSettings::*Field;
  std::uint8_t Default;
};
constexpr std::array<TOptionField, 6> OptionFields{{
    {&TSaverSettings::Fast, 0},
    {&TSaverSettings::ShowSky, 1},
    {&TSaverSettings::UseColors, 0},
    {&TSaverSettings::UseMoreStars, 0},
    {&TSaverSettings::Transparent, 0},
    {&TSaverSettings::Cycle, 1},
}};

constexpr std::uint16_t kDefaultPicture = 1;
constexpr std::int16_t kDefaultWindowPlace = 50;

// The defaults; the window is twice the size of the picture held at that moment.
TSaverSettings DefaultSettings(int earthWidth, int earthHeight);

// Little-endian, as the file holds it.
std::array<std::uint8_t, kSettingsSize> EncodeSettings(const TSaverSettings& settings);
TSaverSettings DecodeSettings(const std::array<std::uint8_t, kSettingsSize>& bytes);

// The Windows directory and a separator; the program ends at once when there is none.
std::string SettingsFileName();

// The record in the file, or the defaults given when it cannot be read whole. Never fails.
TSaverSettings ReadSettingsFile(const std::string& path, const TSaverSettings& defaults);

// Rewrites the file with exactly the record; raises EInOutError.
void WriteSettingsFile(const std::string& path, const TSaverSettings& settings);
