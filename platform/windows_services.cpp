#include "platform/windows_services.h"

#include "platform/application.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

std::string g_cmdLine;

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
  std::string base = EnvOrEmpty("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::string home = EnvOrEmpty("HOME");
    if (home.empty()) return std::nullopt;
    base = home + "/.config";
  }
  ::mkdir(base.c_str(), 0700);  // may exist already; the next mkdir tells what matters
  const std::string dir = base + "/kestrava";
  ::mkdir(dir.c_str(), 0700);
  return dir;
}

void Halt() {
  std::_Exit(0);
}

namespace {

// The lock file in a folder, never through a link; -1 when the folder cannot hold it.
int OpenLockIn(const std::string& dir) {
  if (dir.empty()) return -1;
  const std::string path = dir + "/kestrava.lock";
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

// Every instance holds a shared lock for its lifetime; whoever can take the lock
// exclusively for a moment is alone. Where the runtime directory cannot hold the lock
// (not writable, or its name taken by a directory or a link), the settings folder, which
// is the user's own, does: a lock that cannot be had would let every saver run.
bool PreviousInstanceRunning() {
  // Kept open, and so locked, until the process ends.
  int fd = OpenLockIn(XdgBaseDirectory("XDG_RUNTIME_DIR"));
  if (fd < 0) fd = OpenLockIn(GetWindowsDirectory().value_or(""));
  if (fd < 0) return false;
  const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::flock(fd, LOCK_SH);
  return !alone;
}

void SetCmdLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  SetCmdLine(line);
}

void SetCmdLine(const std::string& line) {
  g_cmdLine = line;
}

const std::string& CmdLine() {
  return g_cmdLine;
}

bool ReadFileStart(const std::string& path, void* buffer, std::size_t size) {
  // Non-blocking, so that a settings "file" that is a pipe fails instead of hanging.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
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

void RewriteFile(const std::string& path, const void* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) RaiseInOutError(errno);
  std::size_t put = 0;
  while (put < size) {
    const ssize_t n = ::write(fd, static_cast<const char*>(data) + put, size - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes nothing is a full disk.
      const int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      RaiseInOutError(err);
    }
    put += std::size_t(n);
  }
  if (::close(fd) != 0) RaiseInOutError(errno);
}
