#include "app/settings_file.h"

#include "app/settings.h"
#include "saved_records.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Files of every broken length read as the defaults, and nothing of theirs is used.
TEST(SettingsRecord, ShortFilesGiveTheDefaults) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  const TSaverSettings defaults = DefaultSettings(48, 75);
  for (std::size_t length = 0; length < kSettingsSize; ++length) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write("\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07",
               std::streamsize(length));
    EXPECT_EQ(Bytes(ReadSettingsFile(path, defaults)), Bytes(defaults)) << length << " bytes";
  }
}

TEST(SettingsRecord, LongFilesGiveTheirFirstSixteenBytes) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  const std::vector<std::uint8_t> stored{1,    2,    3,    4,    5,    6,    0xFF, 0xFF, 0x9C,
                                         0xFF, 0x00, 0x80, 0x10, 0x00, 0xFF, 0x7F, 0xAA, 0xBB};
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
  const TSaverSettings s = ReadSettingsFile(path, DefaultSettings(48, 75));
  EXPECT_EQ(s.Picture, 65535);
  EXPECT_EQ(s.WindowLeft, -100);
  EXPECT_EQ(s.WindowTop, -32768);
  EXPECT_EQ(s.WindowClientWidth, 16);
  EXPECT_EQ(s.WindowClientHeight, 32767);
  EXPECT_EQ(Bytes(s), std::vector<std::uint8_t>(stored.begin(), stored.begin() + 16));
}

TEST(SettingsRecord, MissingFileAndDirectoryGiveTheDefaults) {
  const TSaverSettings defaults = DefaultSettings(300, 185);
  EXPECT_EQ(Bytes(ReadSettingsFile("/nonexistent/dir/M_EARTH.DAT", defaults)), Bytes(defaults));
  EXPECT_EQ(defaults.WindowClientWidth, 600);
  EXPECT_EQ(defaults.WindowClientHeight, 370);
}

}  // namespace
