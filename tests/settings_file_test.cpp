// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/settings_file.h"

#include "app/settings.h"
#include "saved_records.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Files of every broken length read as the defaults, and nothing of theirs is used.
TEST(SettingsRecord, ShortFilesGiveTheDefaults) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  const TSaverSettings defaults = DefaultSettings(48, 75);
  // The literal holds 15 sevens, enough for the longest file that is still short of a 16-byte
  // record; a larger kSettingsSize would need a longer literal.
  for (std::size_t length = 0; length < kSettingsSize; ++length) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write("\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07",
               std::streamsize(length));
    EXPECT_EQ(Bytes(ReadSettingsFile(path, defaults)), Bytes(defaults)) << length << " bytes";
  }
}

TEST(SettingsRecord, LongFilesGiveTheirFirstSixteenBytes) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  // Six option bytes come first, then five 16-bit values with the low byte first: 9C FF is -100
  // and 00 80 is -32768. The last two bytes, AA and BB, lie past the record and must not show up
  // in it.
  const std::vector<std::uint8_t> stored{1,    2,    3,    4,    5,    6,    0xFF, 0xFF, 0x9C,
                                         0xFF, 0x00, 0x80, 0x10, 0x00, 0xFF, 0x7F, 0xAA, 0xBB};
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
  const TSaverSettings s = ReadSettingsFile(path, DefaultSettings(48, 75));
  // Picture is read as unsigned, so FF FF is 65535 and not -1, while the window's fields are
  // signed.
  EXPECT_EQ(s.Picture, 65535);
  EXPECT_EQ(s.WindowLeft, -100);
  EXPECT_EQ(s.WindowTop, -32768);
  EXPECT_EQ(s.WindowClientWidth, 16);
  EXPECT_EQ(s.WindowClientHeight, 32767);
  // The option bytes 1 to 6 must come back as stored, not reduced to 0 or 1.
  EXPECT_EQ(Bytes(s), std::vector<std::uint8_t>(stored.begin(), stored.begin() + 16));
}

TEST(SettingsRecord, MissingFileAndDirectoryGiveTheDefaults) {
  const TSaverSettings defaults = DefaultSettings(300, 185);
  EXPECT_EQ(Bytes(ReadSettingsFile("/nonexistent/dir/M_EARTH.DAT", defaults)), Bytes(defaults));
  // The defaults make the client area twice the given size: 300 by 185 gives 600 by 370.
  EXPECT_EQ(defaults.WindowClientWidth, 600);
  EXPECT_EQ(defaults.WindowClientHeight, 370);
}

// A save finds a file whole and exact, whole and longer, or not whole at all.
TEST(SettingsRecord, StoredRecordTellsAnExactFile) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  const std::vector<std::uint8_t> record = Bytes(RecordA());
  for (const std::size_t length : {0u, 15u, 16u, 17u, 40u}) {
    std::vector<std::uint8_t> stored = record;
    // Resizing cuts the record at 0 and 15 bytes and pads it with EE at 17 and 40, so filler that
    // leaked into the record would show.
    stored.resize(length, 0xEE);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(length));
    const auto found = ReadStoredSettings(path);
    ASSERT_EQ(found.has_value(), length >= 16) << length << " bytes";
    if (!found) continue;
    EXPECT_EQ(Bytes(found->Record), record) << length << " bytes";
    EXPECT_EQ(found->ExactlyOneRecord, length == 16) << length << " bytes";
  }
  EXPECT_FALSE(ReadStoredSettings(dir.Path() + "/missing").has_value());
}

// Only what this run changed goes over the file another run may have saved meanwhile.
TEST(SettingsRecord, SavesPutOnlyTheirChangesOverTheFile) {
  const TSaverSettings base = DefaultSettings(48, 75);
  TSaverSettings fast = base;
  fast.Fast = 1;
  TSaverSettings moved = base;
  moved.WindowLeft = -5;
  TSaverSettings fastAndMoved = fast;
  fastAndMoved.WindowLeft = -5;
  TSaverSettings movedPicture6 = moved;
  movedPicture6.Picture = 6;
  TSaverSettings picture6 = base;
  picture6.Picture = 6;
  TSaverSettings movedPicture3 = moved;
  movedPicture3.Picture = 3;
  // An empty stored means no whole record was found, and an empty written means the save has
  // nothing to write. A longer file is rewritten even with no change, which brings it back to one
  // record.
  const struct {
    const char* name;
    TSaverSettings mine;
    std::optional<TStoredSettings> stored;
    std::optional<TSaverSettings> written;
  } cases[] = {
      {"no file: the record in full", base, std::nullopt, base},
      {"no file: with the changes", fast, std::nullopt, fast},
      {"nothing changed, file exact", base, TStoredSettings{base, true}, std::nullopt},
      {"nothing changed, file longer", base, TStoredSettings{base, false}, base},
      {"nothing changed, newer save kept", base, TStoredSettings{fast, true}, std::nullopt},
      {"a change over another's", moved, TStoredSettings{fast, true}, fastAndMoved},
      {"a change the file holds already", fast, TStoredSettings{fastAndMoved, true}, std::nullopt},
      {"the same field: this save's", picture6, TStoredSettings{movedPicture3, true},
       movedPicture6},
  };
  for (const auto& c : cases) {
    // Fields that differ between base and mine go over the stored record: with WindowLeft moved to
    // -5 and a stored Fast of 1, the result has both.
    const auto written = SettingsToWrite(base, c.mine, c.stored);
    // This must stop the test on a mismatch, because the comparison below dereferences both
    // optionals.
    ASSERT_EQ(written.has_value(), c.written.has_value()) << c.name;
    if (written) {
      EXPECT_EQ(Bytes(*written), Bytes(*c.written)) << c.name;
    }
  }
  // Changed back to the baseline while another run changed the same field: theirs stays.
  TSaverSettings undone = fast;
  undone.Fast = 0;
  // The change from 1 to 0 is measured against this run's baseline, but the file already holds 0,
  // so there is nothing to write.
  EXPECT_FALSE(SettingsToWrite(fast, undone, TStoredSettings{base, true}).has_value());
  // Here the file still holds 1, so going back to 0 counts as a change and has to be written.
  const auto back = SettingsToWrite(fast, undone, TStoredSettings{fast, true});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Fast, 0);
}

}  // namespace
