// The settings file as the form's modes read and write it.
#include "app/settings_file.h"

#include "app/settings.h"
#include "form_fixture.h"
#include "platform/qt/qt_handles.h"
#include "read_only_file.h"
#include "setup/options.h"

#include <QTest>

#include <filesystem>

namespace {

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

}  // namespace
