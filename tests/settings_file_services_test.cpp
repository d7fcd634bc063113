// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// What the operating system's services do for the settings file on every system: the old
// platform's names for the system's error codes, the save that replaces the file and
// leaves nothing beside it, and the failed save that leaves the file as it was.
#include "app/settings.h"
#include "app/settings_file.h"
#include "platform/application.h"
#include "platform/windows_services.h"
#include "read_only_file.h"
#include "saved_records.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

struct ErrorCase {
  int code;
  const char* message;
};

#ifdef _WIN32
// Windows' error codes, by the names its headers give them.
const ErrorCase kErrorCases[] = {
    {2, "Invalid filename"},     // ERROR_FILE_NOT_FOUND
    {3, "Invalid filename"},     // ERROR_PATH_NOT_FOUND
    {4, "Too many open files"},  // ERROR_TOO_MANY_OPEN_FILES
    {5, "File access denied"},   // ERROR_ACCESS_DENIED
    {19, "File access denied"},  // ERROR_WRITE_PROTECT
    {15, "Invalid drive"},       // ERROR_INVALID_DRIVE
    {112, "Disk full"},          // ERROR_DISK_FULL
    {39, "Disk full"},           // ERROR_HANDLE_DISK_FULL
    {32, "I/O error 32"},        // ERROR_SHARING_VIOLATION
    {23, "I/O error 23"},        // ERROR_CRC
};
// A folder where the file should be cannot be opened as a file.
constexpr const char* kFolderInItsPlace = "File access denied";
#else
const ErrorCase kErrorCases[] = {
    {ENOENT, "Invalid filename"},
    {ENOTDIR, "Invalid filename"},
    {EMFILE, "Too many open files"},
    {ENFILE, "Too many open files"},
    {EACCES, "File access denied"},
    {EPERM, "File access denied"},
    {EROFS, "File access denied"},
    {ENOSPC, "Disk full"},
    {EIO, "I/O error 5"},
};
constexpr const char* kFolderInItsPlace = "I/O error 21";  // EISDIR
#endif

TEST(SettingsErrorMessages, NameTheOldPlatformsErrors) {
  for (const ErrorCase& c : kErrorCases) {
    EXPECT_EQ(InOutErrorMessage(c.code), c.message) << c.code;
  }
}

std::string InDir(const TempDir& dir, const std::string& name) {
  return (std::filesystem::path(dir.Path()) / name).string();
}

TEST(SettingsServicesSaving, ReplacesTheFileWithExactlyTheRecordAndNothingBeside) {
  TempDir dir;
  const std::string path = InDir(dir, "M_EARTH.DAT");
  WriteSettingsFile(path, RecordA());
  EXPECT_EQ(FileBytes(path), Bytes(RecordA()));
  std::ofstream(path, std::ios::binary | std::ios::app) << "a longer file";
  WriteSettingsFile(path, RecordB());
  EXPECT_EQ(FileBytes(path), Bytes(RecordB()));
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"M_EARTH.DAT"});
}

// A save that fails leaves the file as it was and no new file beside it; a read-only
// file, which cannot be opened for reading and writing, reads as the defaults.
TEST(SettingsServicesSaving, FailedSavesLeaveTheFileAndNothingElse) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"read-only file", "File access denied"},
      {"folder in its place", kFolderInItsPlace},
      {"missing folder", "Invalid filename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string name = c.name;
    std::string path = InDir(dir, "M_EARTH.DAT");
    if (name == "folder in its place") {
      std::filesystem::create_directory(path);
    } else if (name == "missing folder") {
      path = (std::filesystem::path(dir.Path()) / "missing" / "M_EARTH.DAT").string();
    } else {
      WriteSettingsFile(path, RecordA());
      ASSERT_TRUE(MakeReadOnly(path, true));
    }
    const auto before = Entries(dir.Path());

    try {
      WriteSettingsFile(path, RecordB());
      ADD_FAILURE() << "the save succeeded";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(Entries(dir.Path()), before);
    if (name == "read-only file") {
      EXPECT_EQ(FileBytes(path), Bytes(RecordA()));
      EXPECT_EQ(Bytes(ReadSettingsFile(path, DefaultSettings(48, 75))),
                Bytes(DefaultSettings(48, 75)));
      MakeReadOnly(path, false);
    }
  }
}

// Runs that save at once keep each other's changes: each changes a field of its own
// against the record they all read, and every change is in the file afterwards, as a
// session's end closes every run together.
TEST(SettingsServicesSaving, SavesAtOnceKeepEveryChange) {
  TempDir dir;
  const std::string path = InDir(dir, "M_EARTH.DAT");
  const TSaverSettings base = DefaultSettings(48, 75);
  std::vector<TSaverSettings> changes;
  TSaverSettings all = base;
  ForEachSettingsField([&](auto member, std::size_t) {
    using T = std::remove_reference_t<decltype(base.*member)>;
    TSaverSettings mine = base;
    mine.*member = all.*member = static_cast<T>(base.*member + 1);
    changes.push_back(mine);
  });
  for (int round = 0; round < 10; ++round) {
    WriteSettingsFile(path, base);
    std::atomic<bool> go{false};
    std::vector<std::thread> runs;
    std::vector<std::string> failures(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
      runs.emplace_back([&, i] {
        while (!go) std::this_thread::yield();
        try {
          SaveSettingsChanges(path, base, changes[i]);
        } catch (const EInOutError& e) {
          failures[i] = e.what();
        }
      });
    }
    go = true;
    for (std::thread& run : runs) run.join();
    ASSERT_EQ(failures, std::vector<std::string>(changes.size())) << "round " << round;
    ASSERT_EQ(FileBytes(path), Bytes(all)) << "round " << round;
  }
}

// A run stuck while it holds the lock never hangs another's close: that save waits its
// while, then saves all the same.
TEST(SettingsServicesSaving, AStuckHolderDelaysASaveButNeverStopsIt) {
  TempDir dir;
  const std::string path = InDir(dir, "M_EARTH.DAT");
  WriteSettingsFile(path, RecordA());
  const TSaveLock stuck(path, kSaveLockPatience);
  ASSERT_TRUE(stuck.Held());
  EXPECT_FALSE(TSaveLock(path, std::chrono::milliseconds(50)).Held());
  SaveSettingsChanges(path, RecordA(), RecordB());
  EXPECT_EQ(FileBytes(path), Bytes(RecordB()));
}

}  // namespace
