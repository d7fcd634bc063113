// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The few operating-system services of the old desktop the program asks for: POSIX's in
// platform/os/posix_services.cpp, Windows' in platform/os/windows_services.cpp.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The per-user place of the settings, the program's settings folder (ProgramIdentity) in
// $XDG_CONFIG_HOME, or in $HOME/.config when XDG_CONFIG_HOME is unset, empty or relative;
// created, mode 0700, when missing. None when neither variable gives a place, or the
// program has not named its folder. On Windows: that folder in %APPDATA%, the roaming
// application data's.
std::optional<std::string> GetWindowsDirectory();

// Ends the program at once, silently, with exit code 0.
[[noreturn]] void Halt();

// True when another process of this user runs this program, in any mode. Every call
// site is the program's start; from then on this process counts as running too, until
// it ends: the lock dies with its holder, so a crash leaves nothing stale behind. Only
// the user's own lock file in a folder of the user's counts: another user's never does.
bool PreviousInstanceRunning();

// The command line: the arguments after the program's name, joined by single spaces. On
// Windows it is the line Windows gives the process, after the program's name, as it is.
std::string CommandLine(int argc, char** argv);

// The value of an environment variable; none when it is unset.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// Opens an existing file for reading and writing and reads its first bytes; false on any
// failure, a file shorter than the buffer among them. In a folder that may not hold the
// settings (CheckSettingsFolder) a link is not followed.
bool ReadFileStart(const std::string& path, void* buffer, std::size_t size);

// Raises EInOutError for access denied when the file's folder may not hold the settings:
// on POSIX systems a folder that is not the user's own, or that others may write to,
// which could hold a link planted to any file of the user's. Nothing is made or followed
// there: a read follows no link, and no save writes. Every folder may on Windows.
void CheckSettingsFolder(const std::string& path);

// Makes the file hold exactly the bytes, raising EInOutError, with the system's error code
// and the old platform's message, on any failure. The bytes replace a regular file in one step, so
// the name never holds anything but the old bytes or the new ones; a failed write leaves
// the old file and nothing beside it. A file that may not be written is left alone, a
// link stays a link (its target takes the bytes), and the file keeps its mode and, where
// the user may give it, its owner. A device or a pipe is written in place. A link that
// the kernel would refuse to follow, another user's in a shared sticky folder, is
// refused with EACCES on POSIX systems.
void RewriteFile(const std::string& path, const void* data, std::size_t size);

// An exclusive lock for a save of the file, held from its read to its rename while this
// lives, so that runs saving at once take turns and none loses another's change. It waits
// at most `patience` for another run's save to end; a lock that cannot be had in that
// time (a stuck holder) or at all leaves the save to go on without it. On POSIX systems
// the file's folder itself is locked (flock), so that nothing is made there, and only a
// folder that is the user's own; on Windows a lock file beside the file (LockFileEx).
class TSaveLock {
 public:
  TSaveLock(const std::string& path, std::chrono::milliseconds patience);
  ~TSaveLock();
  TSaveLock(const TSaveLock&) = delete;
  TSaveLock& operator=(const TSaveLock&) = delete;
  bool Held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // a descriptor, or a HANDLE
};

// Removes the new files that the saves of ended runs left beside the file (beside its last
// target, for a link) when they were killed before their rename; the process id in each
// name tells. Those of runs that live on stay. Nothing in a folder that may not hold the
// settings (CheckSettingsFolder).
void RemoveLeftNewFiles(const std::string& path);

// The old platform's text for an error code of a file operation (an errno, or on Windows
// a Windows error code): "Disk full" for ENOSPC or ERROR_DISK_FULL.
std::string InOutErrorMessage(int err);
