// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The operating system's services on Windows: the settings folder, the clean-up after a
// killed save, the running instance and the command line. What every system's services
// do is in settings_file_services_test.cpp.
#include "app/run_mode.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "platform/application.h"
#include "platform/windows_services.h"
#include "saved_records.h"
#include "test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#undef GetWindowsDirectory

namespace {

// An environment variable set for one test and put back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const wchar_t* name, const wchar_t* value) : name_(name) {
    wchar_t old[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(name, old, MAX_PATH);
    if (n > 0 && n < MAX_PATH) old_ = std::wstring(old, n);
    SetEnvironmentVariableW(name, value);
  }
  ~ScopedEnvironment() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }

 private:
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

std::wstring WideOf(const std::string& s) {
  return std::filesystem::path(s).wstring();
}

TEST(WindowsSettingsFolder, IsKestravaInTheRoamingApplicationData) {
  TempDir roaming;
  {
    const ScopedEnvironment appData(L"APPDATA", WideOf(roaming.Path()).c_str());
    EXPECT_EQ(GetWindowsDirectory(), roaming.Path() + "\\Kestrava");
    EXPECT_TRUE(std::filesystem::is_directory(roaming.Path() + "\\Kestrava"));
  }
  // Without the variable the shell names the same folder.
  const ScopedEnvironment noAppData(L"APPDATA", nullptr);
  const auto dir = GetWindowsDirectory();
  ASSERT_TRUE(dir);
  EXPECT_TRUE(dir->ends_with("\\AppData\\Roaming\\Kestrava")) << *dir;
  EXPECT_TRUE(std::filesystem::is_directory(*dir));
}

TEST(WindowsSettingsFolder, SettingsFileNameEndsInASeparator) {
  TempDir roaming;
  const ScopedEnvironment appData(L"APPDATA", WideOf(roaming.Path()).c_str());
  const std::string name = SettingsFileName() + kSettingsFile;
  WriteSettingsFile(name, RecordA());
  EXPECT_EQ(FileBytes(roaming.Path() + "\\Kestrava\\M_EARTH.DAT"), Bytes(RecordA()));
}

// A save killed before its move leaves its new file, named for its process; the next
// save takes it away, but not one whose process still runs and may yet move it.
TEST(WindowsSaving, TheNextSaveRemovesWhatAKilledOneLeft) {
  TempDir dir;
  const std::string path = dir.Path() + "\\M_EARTH.DAT";
  WriteSettingsFile(path, RecordA());
  // A process that has ended: its id names nothing now.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  wchar_t line[] = L"cmd.exe /c exit";
  ASSERT_TRUE(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                             nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const std::string dead = "M_EARTH.DAT.new" + std::to_string(process.dwProcessId) + ".0";
  const std::string living = "M_EARTH.DAT.new" + std::to_string(GetCurrentProcessId()) + ".7";
  std::ofstream(dir.Path() + "\\" + dead) << "left";
  std::ofstream(dir.Path() + "\\" + living) << "busy";

  WriteSettingsFile(path, RecordB());
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"M_EARTH.DAT", living}));
}

// The first call is the program's start; from then on this process counts as running.
TEST(WindowsInstance, TheMutexMarksThisProcessAsRunning) {
  EXPECT_FALSE(PreviousInstanceRunning());
  EXPECT_TRUE(PreviousInstanceRunning());
}

// The line Windows gave this process, without the program's own name.
TEST(WindowsCommandLine, ComesFromWindowsWithoutTheProgramsName) {
  EXPECT_EQ(CommandLine(0, nullptr).find("kestrava_logic_tests"), std::string::npos)
      << CommandLine(0, nullptr);
}

TEST(WindowsEnvironment, TellsUnsetFromEmpty) {
  SetEnvironmentVariableW(L"KESTRAVA_PROBE", L"");
  EXPECT_EQ(EnvironmentVariable("KESTRAVA_PROBE"), std::optional<std::string>(""));
  SetEnvironmentVariableW(L"KESTRAVA_PROBE", L"0x2a");
  EXPECT_EQ(EnvironmentVariable("KESTRAVA_PROBE"), std::optional<std::string>("0x2a"));
  SetEnvironmentVariableW(L"KESTRAVA_PROBE", nullptr);
  EXPECT_EQ(EnvironmentVariable("KESTRAVA_PROBE"), std::nullopt);
}

}  // namespace
