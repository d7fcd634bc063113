// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// A fresh settings directory and a form built from a command line, for tests that meet
// the program the way a user does.
#pragma once

#include "Earth01.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "platform/test_hooks.h"
#include "platform/windows_services.h"

#include "form_driver.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> SettingsBytes(const TSaverSettings& settings) {
  const auto bytes = EncodeSettings(settings);
  return {bytes.begin(), bytes.end()};
}

// The defaults a first start takes, while Earth is empty at its design size.
inline TSaverSettings StartDefaults() {
  return DefaultSettings(48, 75);
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Valid());
    driver::SetSettingsRoot(dir_.Path());
    SetStart(TStart{});  // no flags of an earlier test's start
    ReplaceExceptionBox([this](const std::string& text) {
      ++exceptionBoxesShown_;
      lastExceptionText_ = text;
    });
  }
  // A form that outlives the test never waits for an OK either.
  void TearDown() override {
    ReplaceExceptionBox([](const std::string&) {});
  }

  std::string SettingsPath() const { return SettingsFileName() + kSettingsFile; }

  void WriteSettingsBytes(const std::vector<std::uint8_t>& bytes) {
    GetWindowsDirectory();  // creates the directory
    std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // The file holds this record, written by field.
  void WriteSettings(const TSaverSettings& settings) {
    WriteSettingsBytes(SettingsBytes(settings));
  }

  TSaverSettings ReadSettings() const {
    const std::vector<std::uint8_t> bytes = ReadSettingsBytes();
    std::array<std::uint8_t, kSettingsSize> record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    return DecodeSettings(record);
  }

  std::vector<std::uint8_t> ReadSettingsBytes() const {
    std::ifstream in(SettingsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  bool SettingsFileExists() const { return std::ifstream(SettingsPath()).good(); }

  // The form as the program's start makes it for this command line.
  std::unique_ptr<Tf_ScreenSaver> Start(const std::string& cmdLine) {
    SetStart(StartFor(cmdLine, std::nullopt));
    return std::make_unique<Tf_ScreenSaver>();
  }

  TempDir dir_;
  // The exception boxes the program would have shown, and the last one's text.
  int exceptionBoxesShown_ = 0;
  std::string lastExceptionText_;
};

// The bytes a saver run or an unchanged "Save && Exit" writes when there was no file.
inline const std::vector<std::uint8_t> kDefaultSettingsBytes{
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x32, 0x00, 0x32, 0x00, 0x60, 0x00, 0x96, 0x00};
