#include "app/settings_file.h"

#include "app/settings.h"
#include "platform/application.h"
#include "platform/windows_services.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const TSaverSettings& s) {
  const auto bytes = EncodeSettings(s);
  return {bytes.begin(), bytes.end()};
}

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

TEST(SettingsRecord, WritingFailuresRaiseTheirMessages) {
  TempDir dir;
  const TSaverSettings s = DefaultSettings(48, 75);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {"/dev/full", "Disk full"},
      {dir.Path() + "/missing/M_EARTH.DAT", "Invalid filename"},
      {dir.Path(), "I/O error 21"},  // a directory: EISDIR
  };
  for (const auto& c : cases) {
    try {
      WriteSettingsFile(c.path, s);
      ADD_FAILURE() << c.path << " was written";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.path;
    }
  }
}

// A pipe in the file's place neither hangs the reading nor the writing.
TEST(SettingsRecord, APipeGivesDefaultsAndAFailedWrite) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const TSaverSettings defaults = DefaultSettings(48, 75);
  EXPECT_EQ(Bytes(ReadSettingsFile(path, defaults)), Bytes(defaults));
  EXPECT_THROW(WriteSettingsFile(path, defaults), EInOutError);
}

TEST(SettingsRecord, ErrnoMessages) {
  EXPECT_EQ(InOutErrorMessage(ENOENT), "Invalid filename");
  EXPECT_EQ(InOutErrorMessage(ENOTDIR), "Invalid filename");
  EXPECT_EQ(InOutErrorMessage(EMFILE), "Too many open files");
  EXPECT_EQ(InOutErrorMessage(ENFILE), "Too many open files");
  EXPECT_EQ(InOutErrorMessage(EACCES), "File access denied");
  EXPECT_EQ(InOutErrorMessage(EPERM), "File access denied");
  EXPECT_EQ(InOutErrorMessage(EROFS), "File access denied");
  EXPECT_EQ(InOutErrorMessage(ENOSPC), "Disk full");
  EXPECT_EQ(InOutErrorMessage(EIO), "I/O error 5");
}

TEST(SettingsDirectory, FollowsXdgConfigHomeThenHome) {
  TempDir dir;
  const std::string base = dir.Path();
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(GetWindowsDirectory(), base + "/.config/kestrava");
  struct stat st {};
  ASSERT_EQ(stat((base + "/.config/kestrava").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  setenv("XDG_CONFIG_HOME", (base + "/xdg").c_str(), 1);
  EXPECT_EQ(GetWindowsDirectory(), base + "/xdg/kestrava");
}

TEST(SettingsDirectory, NoneEndsTheProgramWithExitCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        SettingsFileName();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
