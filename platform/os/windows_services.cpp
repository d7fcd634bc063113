// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The operating-system services on Windows: the settings folder in the user's roaming
// application data, a named mutex for the running instance, the command line as Windows
// gives it, the environment, and the file operations with Windows' error codes.
#include "platform/windows_services.h"

#include "platform/application.h"
#include "platform/os/wide_text.h"
#include "platform/program_identity.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

// Windows' function of this name is a macro for its A or W form; the program's is ours.
#undef GetWindowsDirectory

namespace {

std::wstring Environment(const wchar_t* name) {
  const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), n));
  return value;
}

// %APPDATA% is the roaming folder's name as the system sets it for every process; the
// shell knows it too where someone took the variable away.
std::wstring RoamingAppData() {
  std::wstring dir = Environment(L"APPDATA");
  if (!dir.empty()) return dir;
  PWSTR known = nullptr;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known))) dir = known;
  CoTaskMemFree(known);
  return dir;
}

}  // namespace

// The old platform's texts for the errors a file operation meets; any other code is
// reported under its own number.
std::string InOutErrorMessage(int err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many open files";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "File access denied";
    case ERROR_INVALID_DRIVE:
      return "Invalid drive";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(err);
  }
}

namespace {

[[noreturn]] void RaiseInOutError(DWORD err) {
  throw EInOutError(int(err), InOutErrorMessage(int(err)));
}

}  // namespace

// A folder that cannot be made is left to the file operations: reading finds no file,
// and a save fails with its own message.
std::optional<std::string> GetWindowsDirectory() {
  const std::string& folder = ProgramIdentity().SettingsFolder;
  const std::wstring base = RoamingAppData();
  if (base.empty() || folder.empty()) return std::nullopt;
  const std::wstring dir = base + L"\\" + Wide(folder);
  CreateDirectoryW(dir.c_str(), nullptr);
  return Utf8(dir);
}

void Halt() {
  ExitProcess(0);
}

// The mutex is this session's, and stays open until the process ends, which releases it
// however it ends.
bool PreviousInstanceRunning() {
  const std::string& name = ProgramIdentity().LockName;
  if (name.empty()) return false;
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + Wide(name)).c_str());
  return mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

// A lock file beside the settings file, which the uninstall removes with the folder. A
// lock of a range, unlike a named mutex, dies with its handle whatever ends the process.
TSaveLock::TSaveLock(const std::string& path, std::chrono::milliseconds patience) {
  const HANDLE file = CreateFileW(Wide(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  DWORD pause = 1;
  OVERLAPPED range{};
  while (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(file);
      return;
    }
    Sleep(pause);
    pause = std::min<DWORD>(pause * 2, 16);
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

// Closing the handle releases its lock too.
TSaveLock::~TSaveLock() {
  if (Held()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

namespace {

// The program's name is a quoted string or runs to the first blank, as Windows splits it.
std::wstring_view AfterProgramName(std::wstring_view line) {
  std::size_t at = 0;
  if (!line.empty() && line[0] == L'"') {
    at = line.find(L'"', 1);
    at = at == std::wstring_view::npos ? line.size() : at + 1;
  } else {
    while (at < line.size() && line[at] != L' ' && line[at] != L'\t') ++at;
  }
  return line.substr(at);
}

}  // namespace

// argv is the run time's reading of the line; Windows' own line is the one to take.
std::string CommandLine(int, char**) {
  return Utf8(std::wstring(AfterProgramName(GetCommandLineW())));
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wide = Wide(name);
  SetLastError(ERROR_SUCCESS);
  const DWORD n = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return Utf8(Environment(wide.c_str()));
}

namespace {

// Windows lets nobody open a read-only file for writing, and Wine lets its root user; the
// attribute says the same on both.
bool ReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

// The roaming folder is the user's alone.
void CheckSettingsFolder(const std::string&) {}

bool ReadFileStart(const std::string& path, void* buffer, std::size_t size) {
  const std::wstring name = Wide(path);
  if (ReadOnly(name)) return false;
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::size_t got = 0;
  while (got < size) {
    DWORD n = 0;
    if (!ReadFile(file, static_cast<char*>(buffer) + got, DWORD(size - got), &n, nullptr) ||
        n == 0) {
      break;
    }
    got += n;
  }
  CloseHandle(file);
  return got == size;
}

namespace {

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

// A file that may not be written stays as it is: the move would replace it anyway.
void CheckWritable(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND) return;  // to be made
    RaiseInOutError(err);
  }
  CloseHandle(file);
  if (ReadOnly(path)) RaiseInOutError(ERROR_ACCESS_DENIED);
}

// Everything, or the error; a write that takes nothing is a full disk.
DWORD WriteAll(HANDLE file, const void* data, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    DWORD n = 0;
    if (!WriteFile(file, static_cast<const char*>(data) + put, DWORD(size - put), &n, nullptr)) {
      return GetLastError();
    }
    if (n == 0) return ERROR_DISK_FULL;
    put += n;
  }
  return ERROR_SUCCESS;
}

constexpr std::wstring_view kNewFileMark = L".new";

// A new file beside the settings file, named for this process, which no other process
// takes.
HANDLE CreateNewFile(const std::wstring& path, std::wstring& name) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = path + std::wstring(kNewFileMark) + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(attempt);
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool ProcessRuns(DWORD pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

// A new file whose saver was killed before the move; the process id in its name tells.
void RemoveLeftNewFilesBeside(const std::wstring& path) {
  const std::wstring folder = FolderOf(path);
  const std::wstring prefix = path.substr(folder.size()) + std::wstring(kNewFileMark);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((path + std::wstring(kNewFileMark) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const auto pid = DWORD(std::wcstoul(name.c_str() + prefix.size(), nullptr, 10));
    if (pid != 0 && !ProcessRuns(pid)) DeleteFileW((folder + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

// The bytes go to a file of their own beside the old one, reach the disk, and then take
// its name in one step, so that the name always holds the old bytes or the new ones.
// Any failure removes that file again.
void RewriteFile(const std::string& path, const void* data, std::size_t size) {
  const std::wstring target = Wide(path);
  CheckWritable(target);
  std::wstring name;
  const HANDLE file = CreateNewFile(target, name);
  if (file == INVALID_HANDLE_VALUE) RaiseInOutError(GetLastError());
  DWORD err = WriteAll(file, data, size);
  if (err == ERROR_SUCCESS && !FlushFileBuffers(file)) err = GetLastError();
  if (!CloseHandle(file) && err == ERROR_SUCCESS) err = GetLastError();
  if (err == ERROR_SUCCESS && !MoveFileExW(name.c_str(), target.c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = GetLastError();
  }
  if (err != ERROR_SUCCESS) {
    DeleteFileW(name.c_str());
    RaiseInOutError(err);
  }
  RemoveLeftNewFilesBeside(target);
}

void RemoveLeftNewFiles(const std::string& path) {
  RemoveLeftNewFilesBeside(Wide(path));
}
