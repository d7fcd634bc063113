#include "app/settings_file.h"

#include "app/settings.h"
#include "form_fixture.h"
#include "platform/qt/qt_handles.h"
#include "setup/options.h"

#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::vector<std::uint8_t> Bytes(const TSaverSettings& s) {
  return SettingsBytes(s);
}

// Files of every broken length read as the defaults, and nothing of theirs is used.
TEST(SettingsRecord, ShortFilesGiveTheDefaults) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/M_EARTH.DAT";
  const TSaverSettings defaults = DefaultSettings(48, 75);
  for (std::size_t length = 0; length < kSettingsSize; ++length) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write("\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07\x07",
               std::streamsize(length));
    EXPECT_EQ(Bytes(ReadSettingsFile(path, defaults)), Bytes(defaults)) << length << " bytes";
  }
}

TEST(SettingsRecord, LongFilesGiveTheirFirstSixteenBytes) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/M_EARTH.DAT";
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
  QTemporaryDir dir;
  const TSaverSettings s = DefaultSettings(48, 75);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {"/dev/full", "Disk full"},
      {dir.path().toStdString() + "/missing/M_EARTH.DAT", "Invalid filename"},
      {dir.path().toStdString(), "I/O error 21"},  // a directory: EISDIR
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
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/M_EARTH.DAT";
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

using SettingsFormTest = FormTest;

TEST_F(SettingsFormTest, SaverRunWithoutFileWritesTheDefaults) {
  auto form = Start("/s");
  form->Close();
  EXPECT_EQ(ReadSettingsBytes(), kDefaultSettingsBytes);
}

TEST_F(SettingsFormTest, UnchangedSaveAndExitWritesTheDefaults) {
  auto form = Start("/c");
  form->ExitButton.Click();
  EXPECT_EQ(ReadSettingsBytes(), kDefaultSettingsBytes);
}

// The saver writes back what it read; the dialog writes what it shows.
TEST_F(SettingsFormTest, OddBytesSurviveSaverSavesAndDialogSavesNormaliseThem) {
  for (const std::uint16_t picture : {0, 8, 65535}) {
    const TSaverSettings odd{.Fast = 2,
                             .ShowSky = 255,
                             .UseColors = 7,
                             .UseMoreStars = 128,
                             .Transparent = 9,
                             .Cycle = 3,
                             .Picture = picture,
                             .WindowLeft = 10,
                             .WindowTop = 20,
                             .WindowClientWidth = 400,
                             .WindowClientHeight = 416};
    WriteSettings(odd);
    Start("/s")->Close();
    EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(odd)) << "picture " << picture;

    auto dialog = Start("/c");
    EXPECT_EQ(dialog->PictureBox.ItemIndex(), -1);
    dialog->ExitButton.Click();
    TSaverSettings normalised = odd;
    for (const TOption& option : kOptions) normalised.*option.Field = 1;
    normalised.Picture = 1;
    EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(normalised)) << "picture " << picture;
  }
}

TEST_F(SettingsFormTest, SeventeenBytesOrMoreLeaveSixteen) {
  TSaverSettings record = StartDefaults();
  record.Fast = 1;
  std::vector<std::uint8_t> stored = SettingsBytes(record);
  stored.resize(40, 0xEE);
  WriteSettingsBytes(stored);
  Start("/s")->Close();
  EXPECT_EQ(ReadSettingsBytes(), std::vector<std::uint8_t>(stored.begin(), stored.begin() + 16));
}

// The close goes on after a failed save, and one box tells of it.
TEST_F(SettingsFormTest, FullDiskShowsOneBoxAndStillCloses) {
  GetWindowsDirectory();
  std::filesystem::create_symlink("/dev/full", SettingsPath());
  auto form = Start("/s");
  form->Close();
  EXPECT_EQ(Application.ExceptionBoxesShown, 1);
  EXPECT_EQ(Application.LastExceptionText, "Disk full.");
  EXPECT_FALSE(WidgetOf(*form)->isVisible());
}

// Root writes past permission bits; an immutable file refuses even root.
bool MakeReadOnly(const std::string& path, bool readOnly) {
  if (geteuid() != 0) return chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

TEST_F(SettingsFormTest, ReadOnlyFileGivesDefaultsAndAccessDenied) {
  TSaverSettings record = StartDefaults();
  record.Fast = 1;
  const std::vector<std::uint8_t> stored = SettingsBytes(record);
  WriteSettingsBytes(stored);
  if (!MakeReadOnly(SettingsPath(), true)) GTEST_SKIP() << "cannot make a read-only file here";
  auto form = Start("/c");
  EXPECT_FALSE(form->FastCheckbox.Checked());  // unreadable for writing: the defaults
  form->ExitButton.Click();
  EXPECT_EQ(Application.LastExceptionText, "File access denied.");
  EXPECT_EQ(Application.ExceptionBoxesShown, 1);
  EXPECT_EQ(ReadSettingsBytes(), stored);
  MakeReadOnly(SettingsPath(), false);
}

// A failed save in a mode change leaves the program in the old mode.
TEST_F(SettingsFormTest, FailedSaveOnClickKeepsTheWindow) {
  GetWindowsDirectory();
  std::filesystem::create_symlink("/dev/full", SettingsPath());
  auto form = Start("");
  QTest::mouseClick(WidgetOf(*form), Qt::LeftButton);
  EXPECT_EQ(RunMode, rmWindow);
  EXPECT_EQ(Application.LastExceptionText, "Disk full.");
}

TEST(SettingsDirectory, FollowsXdgConfigHomeThenHome) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  qputenv("XDG_CONFIG_HOME", "");
  qputenv("HOME", dir.path().toUtf8());
  EXPECT_EQ(GetWindowsDirectory(), base + "/.config/kestrava");
  struct stat st {};
  ASSERT_EQ(stat((base + "/.config/kestrava").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  qputenv("XDG_CONFIG_HOME", (base + "/xdg").c_str());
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
