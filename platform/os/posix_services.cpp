// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/windows_services.h"

#include "platform/application.h"
#include "platform/program_identity.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The XDG rules count a relative path as unset.
std::string XdgBaseDirectory(const char* name) {
  const std::string dir = EnvOrEmpty(name);
  return dir.starts_with('/') ? dir : "";
}

}  // namespace

// The old platform's texts for the errors a file operation meets here; any other errno
// is reported under its own number.
std::string InOutErrorMessage(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied";
    case ENOSPC:
      return "Disk full";
    default:
      return "I/O error " + std::to_string(err);
  }
}

namespace {

[[noreturn]] void RaiseInOutError(int err) {
  throw EInOutError(err, InOutErrorMessage(err));
}

}  // namespace

std::optional<std::string> GetWindowsDirectory() {
  const std::string& folder = ProgramIdentity().SettingsFolder;
  if (folder.empty()) return std::nullopt;
  std::string base = XdgBaseDirectory("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::string home = EnvOrEmpty("HOME");
    if (home.empty()) return std::nullopt;
    base = home + "/.config";
  }
  // Either may exist already. A folder that cannot be made is left to the file
  // operations: reading finds no file, and a save fails with its own message.
  ::mkdir(base.c_str(), 0700);
  const std::string dir = base + "/" + folder;
  ::mkdir(dir.c_str(), 0700);
  return dir;
}

void Halt() {
  std::_Exit(0);
}

namespace {

// The XDG rules' runtime folder is the user's alone: owned by them and open to no one
// else. Another user could hold a lock in any other.
std::string PrivateRuntimeDirectory() {
  const std::string dir = XdgBaseDirectory("XDG_RUNTIME_DIR");
  struct stat st {};
  if (dir.empty() || ::stat(dir.c_str(), &st) != 0) return "";
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return "";
  return dir;
}

// The lock file in a folder, never through a link and only the user's own; -1 when the
// folder cannot hold it.
int OpenLockIn(const std::string& dir) {
  const std::string& name = ProgramIdentity().LockName;
  if (dir.empty() || name.empty()) return -1;
  const std::string path = dir + "/" + name;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Every instance holds a shared lock for its lifetime; whoever can take the lock
// exclusively for a moment is alone. Where the runtime directory cannot hold the lock
// (not the user's alone, not writable, or its name taken by a directory, a link or
// another user's file), the settings folder, which is the user's own, does: a lock that
// cannot be had would let every saver run.
bool PreviousInstanceRunning() {
  // Kept open, and so locked, until the process ends.
  int fd = OpenLockIn(PrivateRuntimeDirectory());
  if (fd < 0) fd = OpenLockIn(GetWindowsDirectory().value_or(""));
  if (fd < 0) return false;
  const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::flock(fd, LOCK_SH);
  return !alone;
}

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The user's own folder, which no one else may write to: another user's, or one that
// others may change, could hold a link planted to any file of the user's, or be swapped
// for one that does.
bool PrivateFolder(const std::string& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

TSaveLock::TSaveLock(const std::string& path, std::chrono::milliseconds patience) {
  const std::string folder = FolderOf(path);
  if (!PrivateFolder(folder)) return;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::milliseconds(1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK || errno == EINTR;
    if (!busy || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(16));
  }
  handle_ = fd;
}

TSaveLock::~TSaveLock() {
  if (Held()) ::close(int(handle_));
}

std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return value;
}

void CheckSettingsFolder(const std::string& path) {
  if (!PrivateFolder(FolderOf(path))) RaiseInOutError(EACCES);
}

bool ReadFileStart(const std::string& path, void* buffer, std::size_t size) {
  // Non-blocking, so that a settings "file" that is a pipe fails instead of hanging.
  const int noLink = PrivateFolder(FolderOf(path)) ? 0 : O_NOFOLLOW;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | noLink);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, static_cast<char*>(buffer) + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += std::size_t(n);
  }
  ::close(fd);
  return got == size;
}

namespace {

// The kernel's rule for links in shared folders (fs.protected_symlinks), kept whatever
// the system's setting: a link in a sticky folder that everyone may write is followed
// only when this user or the folder's owner made it. Another user's link there could
// point anywhere this user may write.
bool MayFollow(const std::string& link) {
  const std::size_t slash = link.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : link.substr(0, slash + 1);
  struct stat l {};
  struct stat dir {};
  if (::lstat(link.c_str(), &l) != 0 || ::stat(folder.c_str(), &dir) != 0) return false;
  if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return l.st_uid == ::geteuid() || l.st_uid == dir.st_uid;
}

// Where a name's bytes live: the last target of a chain of links, else the name itself.
// A link that the kernel would not follow is refused as the kernel refuses it.
std::string FinalTarget(const std::string& path) {
  std::string at = path;
  for (int links = 0; links < 40; ++links) {  // the system's own limit of links in a row
    char to[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), to, sizeof to);
    if (n < 0) return at;  // no link: this is the file, or where it is to be made
    if (!MayFollow(at)) RaiseInOutError(EACCES);
    const std::string target(to, std::size_t(n));
    at = target.starts_with('/') ? target : at.substr(0, at.rfind('/') + 1) + target;
  }
  RaiseInOutError(ELOOP);
}

// Everything or an errno; a write that takes nothing is a full disk.
int WriteAll(int fd, const void* data, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    const ssize_t n = ::write(fd, static_cast<const char*>(data) + put, size - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    put += std::size_t(n);
  }
  return 0;
}

// A device or a pipe in the file's place takes the bytes itself; a rename would put a
// file where it stands.
void WriteInPlace(const std::string& path, const void* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) RaiseInOutError(errno);
  const int err = WriteAll(fd, data, size);
  if (::close(fd) != 0 && err == 0) RaiseInOutError(errno);
  if (err != 0) RaiseInOutError(err);
}

// A file that may not be written stays as it is: the rename would replace it anyway.
void CheckWritable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) RaiseInOutError(errno);
  ::close(fd);
}

// The mode a new file gets, as creating it with 0666 would give.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Only root may give a file to another owner; for anyone else it becomes their own.
void KeepOwner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return;
  (void)!::fchown(fd, old.st_uid, old.st_gid);
}

// The new name reaches the disk too; the bytes are in place whether or not it can.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A file for the new bytes in the folder of `path`, and the name it has while they are
// written. Where the filesystem allows, it has none: it gets one only when its bytes are
// on the disk, just before it takes the settings file's name, so a save killed while
// writing leaves nothing behind. Elsewhere it is a named file from the start.
struct TNewFile {
  int Fd = -1;
  std::string Name;  // empty while unnamed
};

// Every new file that has a name has one of these, named or not from the start, so that
// the pid in it tells the clean-up whether its saver still lives.
std::string NewFileName(const std::string& path, unsigned attempt) {
  return path + ".new" + std::to_string(::getpid()) + "." + std::to_string(attempt);
}
constexpr unsigned kNewFileAttempts = 100;

TNewFile OpenUnnamedFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  TNewFile file;
  file.Fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  return file;
}

// An errno, or 0 with the file open under a free name.
int OpenNamedFile(TNewFile& file, const std::string& path) {
  for (unsigned attempt = 0; attempt < kNewFileAttempts; ++attempt) {
    const std::string name = NewFileName(path, attempt);
    file.Fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file.Fd >= 0) {
      file.Name = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The old file's mode and owner, or a new file's mode; then the bytes, on the disk.
int FillNewFile(const TNewFile& file, const struct stat* old, const void* data, std::size_t size) {
  if (::fchmod(file.Fd, old ? old->st_mode & 07777 : NewFileMode()) != 0) return errno;
  if (old) KeepOwner(file.Fd, *old);
  if (const int err = WriteAll(file.Fd, data, size)) return err;
  return ::fsync(file.Fd) == 0 ? 0 : errno;
}

// An unnamed file gets a free name beside the settings file, through /proc: linking it
// by its descriptor alone would need a privilege.
int NameNewFile(TNewFile& file, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.Fd);
  for (unsigned attempt = 0; attempt < kNewFileAttempts; ++attempt) {
    const std::string name = NewFileName(path, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file.Name = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// A named new file whose saver was killed before the rename; the pid in its name tells.
// One whose process lives on may still be taking the name, and stays.
void RemoveLeftNewFilesBeside(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string prefix = path.substr(slash + 1) + ".new";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name + prefix.size()));
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// The bytes go to a file of their own beside the old one, reach the disk, and then take
// its name in one step, so that the name always holds the old bytes or the new ones.
// Any failure removes that file again.
void ReplaceFile(const std::string& path, const struct stat* old, const void* data,
                 std::size_t size) {
  TNewFile file = OpenUnnamedFile(path);
  int err = 0;
  if (file.Fd >= 0) {
    err = FillNewFile(file, old, data, size);
    if (err == 0) err = NameNewFile(file, path);
    // No /proc to name it through (some containers): a named file does instead.
    if (err == ENOENT && file.Name.empty()) {
      ::close(file.Fd);
      file = {};
      err = 0;
    }
  }
  if (file.Fd < 0 && err == 0) {
    err = OpenNamedFile(file, path);
    if (err == 0) err = FillNewFile(file, old, data, size);
  }
  if (file.Fd >= 0 && ::close(file.Fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(file.Name.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    if (!file.Name.empty()) ::unlink(file.Name.c_str());
    RaiseInOutError(err);
  }
  SyncFolderOf(path);
  RemoveLeftNewFilesBeside(path);
}

}  // namespace

void RemoveLeftNewFiles(const std::string& path) {
  if (!PrivateFolder(FolderOf(path))) return;
  try {
    RemoveLeftNewFilesBeside(FinalTarget(path));
  } catch (const EInOutError&) {
    // A link a save would refuse to follow: nothing of ours lies where it points.
  }
}

void RewriteFile(const std::string& path, const void* data, std::size_t size) {
  const std::string file = FinalTarget(path);
  struct stat old {};
  if (::stat(file.c_str(), &old) != 0) return ReplaceFile(file, nullptr, data, size);
  if (!S_ISREG(old.st_mode)) return WriteInPlace(file, data, size);
  CheckWritable(file);
  ReplaceFile(file, &old, data, size);
}
