// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The settings file as the form's modes read and write it.
#include "app/settings_file.h"

#include "app/settings.h"
#include "form_driver.h"
#include "form_fixture.h"
#include "process_ids.h"
#include "saved_records.h"
#include "saver/saver_start.h"
#include "setup/options.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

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
  for (const std::uint16_t picture : {0, kPictureCount + 1, 65535}) {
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

// XScreenSaver's flags set this run's options and picture; the file keeps its own.
TEST_F(SettingsFormTest, HostedRunsFlagsHoldForTheRunAndNeverReachTheFile) {
  TSaverSettings record = StartDefaults();
  record.Picture = 2;
  WriteSettings(record);
  auto form = Start("--root -no-stars -no-cycle -picture 7 -fast");
  EXPECT_EQ(Settings.ShowSky, 0);
  EXPECT_EQ(Settings.Cycle, 0);
  EXPECT_EQ(Settings.Fast, 1);
  EXPECT_EQ(Settings.Picture, 7);
  EXPECT_EQ(form->Earth.Width(), form->PictureHolder(7).Picture().Bitmap.Width());
  EXPECT_EQ(form->Earth.Height(), form->PictureHolder(7).Picture().Bitmap.Height());
  EXPECT_EQ(form->TimerEarth.Interval(), TimerInterval(true));
  form->Close();
  EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(record));
  // Nor when there is no file: the close makes it with the defaults alone.
  std::filesystem::remove(SettingsPath());
  Start("--root -no-stars -picture 7 -fast")->Close();
  EXPECT_EQ(ReadSettingsBytes(), kDefaultSettingsBytes);
}

TEST_F(SettingsFormTest, SeventeenBytesOrMoreLeaveSixteen) {
  TSaverSettings record = StartDefaults();
  record.Fast = 1;
  const std::vector<std::uint8_t> bytes = SettingsBytes(record);
  std::vector<std::uint8_t> stored(40, 0xEE);
  std::copy(bytes.begin(), bytes.end(), stored.begin());
  WriteSettingsBytes(stored);
  Start("/s")->Close();
  EXPECT_EQ(ReadSettingsBytes(), std::vector<std::uint8_t>(stored.begin(), stored.begin() + 16));
}

// The close goes on after a failed save, and one box tells of it.
TEST_F(SettingsFormTest, FullDiskShowsOneBoxAndStillCloses) {
  GetWindowsDirectory();
  if (!driver::MakeFullDisk(SettingsPath())) GTEST_SKIP() << "no always-full file here";
  auto form = Start("/s");
  form->Close();
  EXPECT_EQ(exceptionBoxesShown_, 1);
  EXPECT_EQ(lastExceptionText_, "Disk full.");
  EXPECT_FALSE(driver::Shows(*form));
}

TEST_F(SettingsFormTest, ReadOnlyFileGivesDefaultsAndAccessDenied) {
  TSaverSettings record = StartDefaults();
  record.Fast = 1;
  const std::vector<std::uint8_t> stored = SettingsBytes(record);
  WriteSettingsBytes(stored);
  if (!driver::MakeReadOnly(SettingsPath(), true)) {
    GTEST_SKIP() << "cannot make a read-only file here";
  }
  auto form = Start("/c");
  EXPECT_FALSE(form->FastCheckbox.Checked());  // unreadable for writing: the defaults
  form->ExitButton.Click();
  EXPECT_EQ(lastExceptionText_, "File access denied.");
  EXPECT_EQ(exceptionBoxesShown_, 1);
  EXPECT_EQ(ReadSettingsBytes(), stored);
  driver::MakeReadOnly(SettingsPath(), false);
}

// Another run saves while this one runs: this run's close keeps that save, and puts only
// what this run changed over it.
TEST_F(SettingsFormTest, ACloseKeepsANewerSaveAndAddsItsOwnChanges) {
  TSaverSettings start = StartDefaults();  // a window with room for every picture
  start.WindowClientWidth = 400;
  start.WindowClientHeight = 416;
  TSaverSettings other = start;  // what another run saved meanwhile
  other.Fast = 1;
  other.Picture = 5;
  other.WindowLeft = -5;
  other.WindowClientWidth = 333;
  const struct {
    const char* cmdLine;
    std::function<void(Tf_ScreenSaver&)> change;  // what this run changes, if anything
    std::function<void(TSaverSettings&)> changed;
  } cases[] = {
      {"/s", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"/c", nullptr, nullptr},
      {"", [](Tf_ScreenSaver& f) { f.SetTop(120); }, [](TSaverSettings& s) { s.WindowTop = 120; }},
      {"/c", [](Tf_ScreenSaver& f) { f.UseColorsCheckBox.SetChecked(true); },
       [](TSaverSettings& s) { s.UseColors = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.cmdLine + (c.change ? "\" with a change" : "\""));
    WriteSettings(start);
    auto form = Start(c.cmdLine);
    WriteSettings(other);
    TSaverSettings expected = other;
    if (c.change) {
      c.change(*form);
      c.changed(expected);
    }
    form->Close();
    EXPECT_EQ(exceptionBoxesShown_, 0);
    EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(expected));
  }
}

// The window's save on its way to the dialog, and the dialog's on its way back, write
// only their own fields too.
TEST_F(SettingsFormTest, ModeChangesKeepANewerSave) {
  TSaverSettings other = StartDefaults();
  other.WindowClientWidth = 400;
  other.WindowClientHeight = 416;
  WriteSettings(other);
  auto form = Start("");
  other.Fast = 1;
  WriteSettings(other);
  driver::Click(*form);
  ASSERT_EQ(RunMode, rmSetupFromWindow);
  EXPECT_TRUE(form->FastCheckbox.Checked());
  other.Fast = 0;
  other.Picture = 3;
  WriteSettings(other);
  form->SaveButton.Click();
  ASSERT_EQ(RunMode, rmWindow);
  EXPECT_EQ(ReadSettingsBytes(), SettingsBytes(other));
}

// A failed save in a mode change leaves the program in the old mode.
TEST_F(SettingsFormTest, FailedSaveOnClickKeepsTheWindow) {
  GetWindowsDirectory();
  if (!driver::MakeFullDisk(SettingsPath())) GTEST_SKIP() << "no always-full file here";
  auto form = Start("");
  driver::Click(*form);
  EXPECT_EQ(RunMode, rmWindow);
  EXPECT_EQ(lastExceptionText_, "Disk full.");
}

// A save killed before its rename leaves its new file, named for its process. Every
// mode's start, which reads the file, takes away those of ended runs, also when it then
// writes nothing; one whose run lives on may yet take the name, and stays.
TEST_F(SettingsFormTest, EveryStartRemovesWhatKilledSavesLeft) {
  const unsigned long ended = EndedProcessId();
  ASSERT_NE(ended, 0u);
  const std::string dead = std::string(kSettingsFile) + ".new" + std::to_string(ended) + ".0";
  const std::string living =
      std::string(kSettingsFile) + ".new" + std::to_string(ThisProcessId()) + ".3";
  for (const char* cmdLine : {"/s", "/c", ""}) {
    SCOPED_TRACE(cmdLine);
    WriteSettings(StartDefaults());
    std::ofstream(SettingsFileName() + dead) << "left";
    std::ofstream(SettingsFileName() + living) << "busy";
    auto form = Start(cmdLine);
    EXPECT_EQ(Entries(SettingsFileName()), (std::set<std::string>{kSettingsFile, living}));
  }
}

}  // namespace
