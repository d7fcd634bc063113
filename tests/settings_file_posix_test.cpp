// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The settings file on POSIX systems: pipes, killed savers, full disks, links, modes and
// owners, and the XDG folders.
#include "app/settings_file.h"

#include "app/settings.h"
#include "platform/application.h"
#include "platform/windows_services.h"
#include "saved_records.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SettingsRecord, WritingFailuresRaiseTheirMessages) {
  TempDir dir;
  const TSaverSettings s = DefaultSettings(48, 75);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {"/dev/full", "Disk full"},
      {dir.Path() + "/missing/M_EARTH.DAT", "Invalid filename"},
      {dir.Path(), "I/O error 21"},  // a directory: EISDIR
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
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const TSaverSettings defaults = DefaultSettings(48, 75);
  EXPECT_EQ(Bytes(ReadSettingsFile(path, defaults)), Bytes(defaults));
  EXPECT_THROW(WriteSettingsFile(path, defaults), EInOutError);
}

// What a save may find missing from the system: /proc (some containers), or unnamed
// files (a filesystem without O_TMPFILE).
enum class TSystem { Whole, NoProc, NoUnnamedFiles };
constexpr TSystem kSystems[] = {TSystem::Whole, TSystem::NoProc, TSystem::NoUnnamedFiles};

const char* Name(TSystem system) {
  switch (system) {
    case TSystem::Whole:
      return "a whole system";
    case TSystem::NoProc:
      return "no /proc";
    case TSystem::NoUnnamedFiles:
      return "no unnamed files";
  }
  return "";
}

bool WriteTo(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.close();
  return out.good();
}

// An empty /proc, in a mount namespace of this process's own; a user namespace makes
// that possible for a user who is not root.
bool HideProc() {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteTo("/proc/self/setgroups", "deny");
    if (!WriteTo("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteTo("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("kestrava-test", "/proc", "tmpfs", 0, "size=16k") == 0 &&
         access("/proc/self", F_OK) != 0;
}

// Every open that asks for an unnamed file fails as on a filesystem that has none.
bool RefuseUnnamedFiles() {
  constexpr std::uint32_t kUnnamed = O_TMPFILE & ~O_DIRECTORY;
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      // The flags' low half, where O_TMPFILE is.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// In a child process: takes that part away; false when this user cannot.
bool Without(TSystem system) {
  switch (system) {
    case TSystem::Whole:
      return true;
    case TSystem::NoProc:
      return HideProc();
    case TSystem::NoUnnamedFiles:
      return RefuseUnnamedFiles();
  }
  return false;
}

constexpr int kCannotTakeAway = 77;

// The exit status of a child that ran `saves` on such a system: 0 when they succeeded,
// 1 after printing the failure, kCannotTakeAway.
pid_t StartChild(TSystem system, const std::function<void()>& saves) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (!Without(system)) _exit(kCannotTakeAway);
  try {
    saves();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    _exit(1);
  }
  _exit(0);
}

int ExitStatus(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A process that saves the two records in turn until it is killed.
pid_t StartSaving(const std::string& path, TSystem system = TSystem::Whole) {
  return StartChild(system, [&] {
    for (int i = 0;; ++i) WriteSettingsFile(path, i % 2 ? RecordA() : RecordB());
  });
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// Saves work, and leave nothing beside the file, whatever the system lacks.
TEST(SettingsSaving, SavesWorkWithoutProcOrUnnamedFiles) {
  for (const TSystem system : kSystems) {
    SCOPED_TRACE(Name(system));
    TempDir dir;
    const std::string path = dir.Path() + "/M_EARTH.DAT";
    WriteSettingsFile(path, RecordA());
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const int status = ExitStatus(StartChild(system, [&] { WriteSettingsFile(path, RecordB()); }));
    if (status == kCannotTakeAway) {
      std::cout << "  (" << Name(system) << ": not for this user)\n";
      continue;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileBytes(path), Bytes(RecordB()));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"M_EARTH.DAT"});
  }
}

// However a save is cut short, the name holds one of the two records whole; and whatever
// the kills left beside the file, the next save takes away.
TEST(SettingsSaving, AKilledSaveLeavesOneOfTheTwoRecords) {
  for (const TSystem system : kSystems) {
    SCOPED_TRACE(Name(system));
    TempDir dir;
    const std::string path = dir.Path() + "/M_EARTH.DAT";
    WriteSettingsFile(path, RecordA());
    std::mt19937 random(8);
    std::size_t leftovers = 0;
    bool taken = true;
    for (int round = 0; round < 200 && taken; ++round) {
      const pid_t child = StartSaving(path, system);
      std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 3000));
      kill(child, SIGKILL);
      taken = ExitStatus(child) != kCannotTakeAway;
      const auto bytes = FileBytes(path);
      ASSERT_TRUE(bytes == Bytes(RecordA()) || bytes == Bytes(RecordB()))
          << "round " << round << ": " << bytes.size() << " bytes";
      leftovers = std::max(leftovers, Entries(dir.Path()).size() - 1);
    }
    if (!taken) {
      std::cout << "  (" << Name(system) << ": not for this user)\n";
      continue;
    }
    // A named file is there for the whole save, so some kill surely found one.
    if (system != TSystem::Whole) {
      EXPECT_GT(leftovers, 0u);
    }
    WriteSettingsFile(path, RecordA());
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"M_EARTH.DAT"});
  }
}

// Another instance reading while this one saves never falls back to the defaults.
TEST(SettingsSaving, AReaderDuringSavesReadsAWholeRecord) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  WriteSettingsFile(path, RecordA());
  const pid_t child = StartSaving(path);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  int reads = 0;
  int whole = 0;
  while (std::chrono::steady_clock::now() < until) {
    const auto got = Bytes(ReadSettingsFile(path, DefaultSettings(1, 1)));
    ++reads;
    if (got == Bytes(RecordA()) || got == Bytes(RecordB())) ++whole;
  }
  Kill(child);
  EXPECT_EQ(whole, reads);
}

// A filesystem of its own, mounted for the test's life; only where this user may mount.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& at) : at_(at) {
    std::filesystem::create_directory(at);
    mounted_ = mount("kestrava-test", at.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  // Takes every free block.
  void Fill() {
    const std::string filler = at_ + "/filler";
    const std::vector<char> block(4096, 'x');
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  }

 private:
  std::string at_;
  bool mounted_ = false;
};

// A full disk fails the save and leaves the file as it was, with no temporary file beside
// it; the other failed saves are in settings_file_services_test.cpp.
TEST(SettingsSaving, AFullDiskLeavesTheFileAndNothingElse) {
  TempDir dir;
  SmallDisk disk(dir.Path() + "/disk");
  if (!disk.Mounted()) GTEST_SKIP() << "no full disk: this user cannot mount one";
  const std::string path = dir.Path() + "/disk/M_EARTH.DAT";
  WriteSettingsFile(path, RecordA());
  disk.Fill();
  const auto before = Entries(dir.Path() + "/disk");
  try {
    WriteSettingsFile(path, RecordB());
    ADD_FAILURE() << "the save succeeded";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Disk full");
  }
  EXPECT_EQ(Entries(dir.Path() + "/disk"), before);
  EXPECT_EQ(FileBytes(path), Bytes(RecordA()));
}

// A link stays a link and its target takes the bytes; the file keeps its mode and owner.
TEST(SettingsSaving, SavesKeepLinksModesAndOwners) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "linked" : "plain");
    TempDir dir;
    const std::string base = dir.Path();
    std::filesystem::create_directories(base + "/settings");
    std::filesystem::create_directories(base + "/elsewhere");
    const std::string path = base + "/settings/M_EARTH.DAT";
    const std::string file = linked ? base + "/elsewhere/record" : path;
    WriteSettingsFile(file, RecordA());
    ASSERT_EQ(chmod(file.c_str(), 0604), 0);
    const bool root = geteuid() == 0;
    if (root) {
      ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    }
    if (linked) std::filesystem::create_symlink("../elsewhere/record", path);

    WriteSettingsFile(path, RecordB());
    EXPECT_EQ(std::filesystem::is_symlink(path), linked);
    EXPECT_EQ(FileBytes(file), Bytes(RecordB()));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    if (root) {
      EXPECT_EQ(st.st_uid, 65534u);
    }
    EXPECT_EQ(Entries(base + "/settings"), std::set<std::string>{"M_EARTH.DAT"});
    if (linked) {
      EXPECT_EQ(Entries(base + "/elsewhere"), std::set<std::string>{"record"});
    }
  }
}

// A settings folder that others may write to: its link is neither read through nor
// written through, and a save there is refused and makes nothing. The same folder made
// the user's alone again saves through the link.
TEST(SettingsSaving, AFolderOthersMayWriteIsNeverWritten) {
  for (const mode_t mode : {01777, 0777, 0770, 0720}) {
    SCOPED_TRACE(std::to_string(mode));
    TempDir dir;
    const std::string base = dir.Path();
    std::filesystem::create_directories(base + "/settings");
    const std::string file = base + "/record";
    const std::string path = base + "/settings/M_EARTH.DAT";
    WriteSettingsFile(file, RecordA());
    std::filesystem::create_symlink(file, path);
    ASSERT_EQ(chmod((base + "/settings").c_str(), mode), 0);

    EXPECT_EQ(Bytes(ReadSettingsFile(path, RecordB())), Bytes(RecordB()));
    try {
      SaveSettingsChanges(path, RecordA(), RecordB());
      ADD_FAILURE() << "the save succeeded";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_EQ(FileBytes(file), Bytes(RecordA()));
    EXPECT_EQ(Entries(base + "/settings"), std::set<std::string>{"M_EARTH.DAT"});

    ASSERT_EQ(chmod((base + "/settings").c_str(), 0700), 0);
    EXPECT_EQ(Bytes(ReadSettingsFile(path, RecordB())), Bytes(RecordA()));
    SaveSettingsChanges(path, RecordA(), RecordB());
    EXPECT_EQ(FileBytes(file), Bytes(RecordB()));
  }
}

TEST(SettingsDirectory, FollowsXdgConfigHomeThenHome) {
  TempDir dir;
  const std::string base = dir.Path();
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(GetWindowsDirectory(), base + "/.config/kestrava");
  struct stat st {};
  ASSERT_EQ(stat((base + "/.config/kestrava").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  setenv("XDG_CONFIG_HOME", (base + "/xdg").c_str(), 1);
  EXPECT_EQ(GetWindowsDirectory(), base + "/xdg/kestrava");
}

// The XDG rules count a relative XDG_CONFIG_HOME as unset: nothing is made where the
// program happens to start.
TEST(SettingsDirectory, RelativeXdgConfigHomeIsIgnored) {
  TempDir home;
  TempDir cwd;
  const auto started = std::filesystem::current_path();
  std::filesystem::current_path(cwd.Path());
  setenv("HOME", home.Path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", "relcfg", 1);
  EXPECT_EQ(GetWindowsDirectory(), home.Path() + "/.config/kestrava");
  EXPECT_TRUE(std::filesystem::is_empty(cwd.Path()));
  std::filesystem::current_path(started);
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
