// The settings file on POSIX systems: pipes, killed savers, full disks, links, modes and
// owners, and the XDG folders.
#include "app/settings_file.h"

#include "app/settings.h"
#include "platform/application.h"
#include "platform/windows_services.h"
#include "read_only_file.h"
#include "saved_records.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

TEST(SettingsRecord, ErrnoMessages) {
  EXPECT_EQ(InOutErrorMessage(ENOENT), "Invalid filename");
  EXPECT_EQ(InOutErrorMessage(ENOTDIR), "Invalid filename");
  EXPECT_EQ(InOutErrorMessage(EMFILE), "Too many open files");
  EXPECT_EQ(InOutErrorMessage(ENFILE), "Too many open files");
  EXPECT_EQ(InOutErrorMessage(EACCES), "File access denied");
  EXPECT_EQ(InOutErrorMessage(EPERM), "File access denied");
  EXPECT_EQ(InOutErrorMessage(EROFS), "File access denied");
  EXPECT_EQ(InOutErrorMessage(ENOSPC), "Disk full");
  EXPECT_EQ(InOutErrorMessage(EIO), "I/O error 5");
}

// A process that saves the two records in turn until it is killed.
pid_t StartSaving(const std::string& path) {
  const pid_t child = fork();
  if (child != 0) return child;
  try {
    for (int i = 0;; ++i) WriteSettingsFile(path, i % 2 ? RecordA() : RecordB());
  } catch (...) {
    _exit(1);
  }
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// However a save is cut short, the name holds one of the two records whole.
TEST(SettingsSaving, AKilledSaveLeavesOneOfTheTwoRecords) {
  TempDir dir;
  const std::string path = dir.Path() + "/M_EARTH.DAT";
  WriteSettingsFile(path, RecordA());
  std::mt19937 random(8);
  for (int round = 0; round < 200; ++round) {
    const pid_t child = StartSaving(path);
    std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 3000));
    Kill(child);
    const auto bytes = FileBytes(path);
    ASSERT_TRUE(bytes == Bytes(RecordA()) || bytes == Bytes(RecordB()))
        << "round " << round << ": " << bytes.size() << " bytes";
  }
  // Whatever a kill left beside the file, the next save takes away.
  WriteSettingsFile(path, RecordA());
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"M_EARTH.DAT"});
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

// A save that fails leaves the file as it was and no temporary file beside it.
TEST(SettingsSaving, FailedSavesLeaveTheFileAndNothingElse) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"read-only file", "File access denied"},
      {"full disk", "Disk full"},
      {"directory in its place", "I/O error 21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string folder = dir.Path() + "/settings";
    std::filesystem::create_directory(folder);
    std::unique_ptr<SmallDisk> disk;
    const std::string name = c.name;
    if (name == "full disk") {
      disk = std::make_unique<SmallDisk>(dir.Path() + "/disk");
      if (!disk->Mounted()) {
        std::cout << "  (no full disk: this user cannot mount one)\n";
        continue;
      }
      folder = dir.Path() + "/disk";
    }
    const std::string path = folder + "/M_EARTH.DAT";
    if (name == "directory in its place") {
      std::filesystem::create_directory(path);
    } else {
      WriteSettingsFile(path, RecordA());
    }
    if (name == "read-only file") {
      ASSERT_TRUE(MakeReadOnly(path, true));
    }
    if (name == "full disk") disk->Fill();
    const auto before = Entries(folder);

    try {
      WriteSettingsFile(path, RecordB());
      ADD_FAILURE() << "the save succeeded";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(Entries(folder), before);
    if (name != "directory in its place") {
      EXPECT_EQ(FileBytes(path), Bytes(RecordA()));
    }
    if (name == "read-only file") MakeReadOnly(path, false);
  }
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
