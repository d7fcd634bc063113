// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/run_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
// Both builds compile the whole of each table below, and this constant picks the expected column
// when the test runs, so a row with a mistake in its types fails to build on any platform.
constexpr bool kWindowsBuild = true;
#else
constexpr bool kWindowsBuild = false;
#endif

// A command line and the environment's window, with the start both must give on any build. A line
// whose meaning differs on Windows belongs in CallerCase instead.
struct StartCase {
  const char* cmdLine;
  const char* xscreensaverWindow;  // null: unset
  // The first word as it was typed, after leading blanks and control characters:
  // "\x01\x1f/s\tmore" gives "/s". It is kept even when it selects no mode, as "/window" shows.
  const char* argument;
  TRunMode mode;
  // Empty when the run has no host window, which a row writes as {}.
  std::optional<TWindowId> host;
  // GoogleTest finds this by argument-dependent lookup and names a failing row by its command
  // line; without it the struct would be printed as raw bytes.
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << '"' << c.cmdLine << '"'; }
};

// Null must be turned into nullopt here, since building a std::string from a null pointer is
// undefined.
std::optional<std::string> Variable(const char* value) {
  return value ? std::optional<std::string>(value) : std::nullopt;
}

class StartTest : public ::testing::TestWithParam<StartCase> {};

// What every build reads the same way.
TEST_P(StartTest, GivesTheModeAndTheWindow) {
  const StartCase& c = GetParam();
  // The variable's value is passed in as an argument, so a row decides it without changing the
  // environment of the test process.
  const TStart start = StartFor(c.cmdLine, Variable(c.xscreensaverWindow));
  EXPECT_EQ(start.Argument, c.argument);
  EXPECT_EQ(start.Mode, c.mode);
  EXPECT_EQ(start.Host, c.host);
  // Holds on Windows too, because no "/c" row here is followed by a window number; "/c extra" and
  // "/c --root" name no owner.
  EXPECT_EQ(start.Owner, std::nullopt);
  // Words after the mode raise no complaint here: "-fast" and "-no-stars" are known flags of a
  // hosted run, and "/c extra" is not a hosted run, so its second word is passed over.
  EXPECT_TRUE(start.Complaints.empty());
}

// The pairs show which source wins. "-root" with 33554437 in the variable is hosted there, and
// 0x2000005 is the same number in hex. A number after "-window-id" beats the variable: 0x1a00003
// is taken, not 0x99. "-window-id" without a usable number falls back to the window mode and does
// not turn to the variable, which serves the root argument alone.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartTest,
    ::testing::Values(
        StartCase{"/s", nullptr, "/s", rmSaver, {}}, StartCase{"/c", nullptr, "/c", rmSetup, {}},
        StartCase{"-s", nullptr, "-s", rmWindow, {}},
        StartCase{"/s:1", nullptr, "/s:1", rmWindow, {}},
        StartCase{"  \t/c", nullptr, "/c", rmSetup, {}},
        StartCase{"/c extra", nullptr, "/c", rmSetup, {}},
        StartCase{"\x01\x1f/s\tmore", nullptr, "/s", rmSaver, {}},
        StartCase{"", nullptr, "", rmWindow, {}}, StartCase{"   ", nullptr, "", rmWindow, {}},
        StartCase{"/window", nullptr, "/window", rmWindow, {}},
        // A host's window: the two spellings of each, a number after the window argument.
        StartCase{"--root", nullptr, "--root", rmHosted, kRootWindow},
        StartCase{"-root", "33554437", "-root", rmHosted, 33554437},
        StartCase{"--root", "0x2000005", "--root", rmHosted, 0x2000005},
        StartCase{"--root", "", "--root", rmHosted, kRootWindow},
        StartCase{"--root", "window", "--root", rmHosted, kRootWindow},
        StartCase{"---root", nullptr, "---root", rmWindow, {}},
        StartCase{"--ROOT", nullptr, "--ROOT", rmWindow, {}},
        StartCase{"root", nullptr, "root", rmWindow, {}},
        StartCase{"-window-id 0x1a00003", "0x99", "-window-id", rmHosted, 0x1a00003},
        StartCase{"--window-id\t4194307", nullptr, "--window-id", rmHosted, 4194307},
        StartCase{"-window-id", "0x99", "-window-id", rmWindow, {}},
        StartCase{"-window-id xyz", nullptr, "-window-id", rmWindow, {}},
        StartCase{"-window-id 0", nullptr, "-window-id", rmWindow, {}},
        // XScreenSaver's settings preview names its window after "--root": that is the
        // host, whatever the daemon's variable says.
        StartCase{"--root --window-id 0x2c00007", "0x99", "--root", rmHosted, 0x2c00007},
        StartCase{"-root -fast -window-id 77 -no-stars", nullptr, "-root", rmHosted, 77},
        StartCase{"/s -window-id 12", "0x99", "/s", rmSaver, {}},
        StartCase{"/c --root", nullptr, "/c", rmSetup, {}}));

// What Windows sends a screen saver: its own modes there, the window mode anywhere else,
// where only the first argument counts, exactly.
struct CallerCase {
  const char* cmdLine;
  // Expected on any build without _WIN32, not on Linux alone.
  TRunMode onLinux;
  TRunMode onWindows;
  // Other builds must give no host at all, so a line such as "--root", which has a host
  // everywhere, cannot go in this table.
  std::optional<TWindowId> host;   // on Windows
  std::optional<TWindowId> owner;  // on Windows
  friend void PrintTo(const CallerCase& c, std::ostream* os) { *os << '"' << c.cmdLine << '"'; }
};

class WindowsCallerTest : public ::testing::TestWithParam<CallerCase> {};

// "/p 1234" traced: a Windows build must give rmHosted with host 1234 and no owner; another build
// must give rmWindow with neither.
TEST_P(WindowsCallerTest, GivesItsModeOnWindowsOnly) {
  const CallerCase& c = GetParam();
  const TStart start = StartFor(c.cmdLine, std::nullopt);
  EXPECT_EQ(start.Mode, kWindowsBuild ? c.onWindows : c.onLinux);
  EXPECT_EQ(start.Host, kWindowsBuild ? c.host : std::nullopt);
  EXPECT_EQ(start.Owner, kWindowsBuild ? c.owner : std::nullopt);
}

// Case matters for "/p" and "/c:" but not for the saver: "/S" is rmSaver on Windows while "/P
// 1234" and "/C:12" are rmWindow. A bad number also counts differently by spelling: "/c:12a" loses
// the setup mode altogether, whereas "/c /s" stays rmSetup and just has no owner.
INSTANTIATE_TEST_SUITE_P(CommandLines, WindowsCallerTest,
                         ::testing::Values(CallerCase{"/S", rmWindow, rmSaver, {}, {}},
                                           CallerCase{"/s", rmSaver, rmSaver, {}, {}},
                                           CallerCase{"/p 1234", rmWindow, rmHosted, 1234, {}},
                                           CallerCase{"  /p 0x2a", rmWindow, rmHosted, 0x2a, {}},
                                           CallerCase{"/p:1234", rmWindow, rmHosted, 1234, {}},
                                           CallerCase{"/p", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"/p xyz", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"/P 1234", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"/c:1234", rmWindow, rmSetup, {}, 1234},
                                           CallerCase{"  /c:5 /s", rmWindow, rmSetup, {}, 5},
                                           CallerCase{"/c 1234", rmSetup, rmSetup, {}, 1234},
                                           CallerCase{"/c", rmSetup, rmSetup, {}, {}},
                                           CallerCase{"/c /s", rmSetup, rmSetup, {}, {}},
                                           CallerCase{"/c:", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"/c:12a", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"/c:0", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"/C:12", rmWindow, rmWindow, {}, {}},
                                           CallerCase{"x /c:12", rmWindow, rmWindow, {}, {}}));

// "--idle" and its minutes.
struct IdleCommandCase {
  const char* cmdLine;
  // Minutes times 60,000, so 0.05 is 3'000; a refused number gives the 600'000 of the ten-minute
  // default.
  std::uint32_t milliseconds;
  // Compared whole, in order and word for word, so a change to a message in the program has to be
  // made here as well.
  std::vector<std::string> complaints;
  friend void PrintTo(const IdleCommandCase& c, std::ostream* os) {
    *os << '"' << c.cmdLine << '"';
  }
};

class IdleCommandTest : public ::testing::TestWithParam<IdleCommandCase> {};

TEST_P(IdleCommandTest, WatchesForTheMinutesGiven) {
  const IdleCommandCase& c = GetParam();
  // The idle time comes from the command line alone; no window variable is set for these rows.
  const TStart start = StartFor(c.cmdLine, std::nullopt);
  EXPECT_EQ(start.Mode, rmIdle);
  EXPECT_EQ(start.IdleMilliseconds, c.milliseconds);
  EXPECT_EQ(start.Complaints, c.complaints);
}

// Stops just before the refused text; a row adds that text in quotes and the time used instead. It
// stands above the table that joins it, so it is initialised first.
const std::string kNotMinutes = "\"--idle\" takes the idle time in minutes, a number above 0, not ";

// Fractions take a point, with or without a digit before it: ".5" is 30'000. A comma is no decimal
// point, so "1,5" is refused whole and not cut to 1. In "--idle 2 /s" the time still counts, and
// the later "/s" is reported without changing the mode.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, IdleCommandTest,
    ::testing::Values(
        IdleCommandCase{"--idle", 600'000, {}}, IdleCommandCase{"--idle 5", 300'000, {}},
        IdleCommandCase{" --idle\t0.05 ", 3'000, {}}, IdleCommandCase{"--idle 1.5", 90'000, {}},
        IdleCommandCase{"--idle .5", 30'000, {}},
        IdleCommandCase{"--idle 0", 600'000, {kNotMinutes + "\"0\"; it waits 10 minutes"}},
        IdleCommandCase{"--idle -3", 600'000, {kNotMinutes + "\"-3\"; it waits 10 minutes"}},
        IdleCommandCase{"--idle 1,5", 600'000, {kNotMinutes + "\"1,5\"; it waits 10 minutes"}},
        IdleCommandCase{"--idle ten", 600'000, {kNotMinutes + "\"ten\"; it waits 10 minutes"}},
        IdleCommandCase{"--idle 2 /s", 120'000, {"unknown option \"/s\", ignored"}}));

// A plain TEST may share the fixture's name because the parameterised tests register under
// "CommandLines/IdleCommandTest", a different suite.
TEST(IdleCommandTest, IsAWatcherOnlyAsTheFirstArgument) {
  EXPECT_EQ(StartFor("/s --idle", std::nullopt).Mode, rmSaver);
  // One dash is not enough here, unlike "-root" and "-window-id", which are accepted with one or
  // two.
  EXPECT_EQ(StartFor("-idle", std::nullopt).Mode, rmWindow);
  EXPECT_EQ(StartFor("--idle=5", std::nullopt).Mode, rmWindow);
  EXPECT_FALSE(ModeTraits(rmIdle).CountsAsInstance) << "its saver would find it running";
}

struct NumberCase {
  const char* text;
  // Empty when the text must be refused; zero is refused too, so a number that is read is never 0.
  std::optional<TWindowId> number;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class WindowNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The whole text must be the number: a sign, a leading blank or a trailing letter refuses it, and
// nothing is read up to the bad character.
TEST_P(WindowNumberTest, ReadsDecimalAndHexOnly) {
  EXPECT_EQ(WindowNumber(GetParam().text), GetParam().number);
}

// "012" is 12, since a leading zero does not mean octal. The top of the range is 0xffffffff;
// 4294967296 and 0x100000000 are both one past it and must be refused, not wrapped to 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowNumberTest,
    ::testing::Values(NumberCase{"4194307", 4194307}, NumberCase{"0x400003", 0x400003},
                      NumberCase{"0X1A", 0x1a}, NumberCase{"0xffffffff", 0xffffffff},
                      NumberCase{"012", 12}, NumberCase{"0", std::nullopt},
                      NumberCase{"0x0", std::nullopt}, NumberCase{"0x", std::nullopt},
                      NumberCase{"", std::nullopt}, NumberCase{"0x100000000", std::nullopt},
                      NumberCase{"4294967296", std::nullopt}, NumberCase{"-5", std::nullopt},
                      NumberCase{"+5", std::nullopt}, NumberCase{"0x-5", std::nullopt},
                      NumberCase{"12a", std::nullopt}, NumberCase{" 12", std::nullopt},
                      NumberCase{"1e3", std::nullopt}));

// A hosted run's flags against the record it runs with. The file's record has every
// option and the picture unlike the defaults where it can, and its window place stays.
struct FlagCase {
  // A std::string, unlike in the other case types, because some rows are joined from the picture
  // count.
  std::string cmdLine;
  // Needs at least six characters, since the test reads positions 0 to 5. "010101" is the file's
  // record untouched, and "110101" is the same with Fast turned on.
  const char* options;  // Fast ShowSky UseColors UseMoreStars Transparent Cycle, as 0 or 1
  std::uint16_t picture;
  std::vector<std::string> complaints;
  friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << '"' << c.cmdLine << '"'; }
};

// In field order: the six options, the picture (3), then the window's left, top, client width and
// client height. The options alternate, so a flag that wrote to its neighbour would change the
// result.
constexpr TSaverSettings kFileRecord{0, 1, 0, 1, 0, 1, 3, 10, 20, 300, 200};

// Taken from kPictureCount so that the rows at the limit, and the one just past it, follow when
// pictures are added. The row that picks picture 6 needs a count of at least six.
const std::string kLastPicture = std::to_string(kPictureCount);
const std::string kPastLastPicture = std::to_string(kPictureCount + 1);

// The flag is quoted with the dashes the user typed, so "-picture" and "--picture" give different
// texts.
std::string PictureComplaint(const std::string& flag) {
  return "\"" + flag + "\" takes a picture number from 1 to " + kLastPicture + ", ignored";
}

class StartFlagsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(StartFlagsTest, OverrideTheFileForTheRunOnly) {
  const FlagCase& c = GetParam();
  const TStart start = StartFor(c.cmdLine, std::nullopt);
  TSaverSettings used = kFileRecord;
  // Parsing and applying are separate steps: StartFor gathers the flags without seeing the record,
  // and this call writes them over the copy, leaving options without a flag as the file had them.
  ApplyStartFlags(start, used);
  // Characters become field values by subtracting '0'. The window's place comes from kFileRecord,
  // so a flag that moved the window would show up as a difference.
  const TSaverSettings byField = {std::uint8_t(c.options[0] - '0'),
                                  std::uint8_t(c.options[1] - '0'),
                                  std::uint8_t(c.options[2] - '0'),
                                  std::uint8_t(c.options[3] - '0'),
                                  std::uint8_t(c.options[4] - '0'),
                                  std::uint8_t(c.options[5] - '0'),
                                  c.picture,
                                  kFileRecord.WindowLeft,
                                  kFileRecord.WindowTop,
                                  kFileRecord.WindowClientWidth,
                                  kFileRecord.WindowClientHeight};
  EXPECT_EQ(EncodeSettings(used), EncodeSettings(byField));
  EXPECT_EQ(start.Complaints, c.complaints);
}

// A later flag wins: "-fast -no-fast -picture 1 -picture 6" ends with Fast off and picture 6. A
// flag that lacks its number does not swallow the next one, so "-picture -no-cycle" complains once
// and still turns Cycle off (010100). A bad number is used up with its flag: "-picture 0x2" gives
// one complaint, not a second about an unknown option "0x2".
INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartFlagsTest,
    ::testing::Values(
        FlagCase{"--root", "010101", 3, {}},
        FlagCase{"--root -fast -no-stars -colors -no-more-stars -transparent -no-cycle -picture " +
                     kLastPicture,
                 "101010",
                 kPictureCount,
                 {}},
        FlagCase{"-root --fast --no-stars --picture 2", "100101", 2, {}},
        FlagCase{"-window-id 0x2a -stars -more-stars -cycle -no-colors", "010101", 3, {}},
        FlagCase{"--window-id 42 -fast -no-fast -picture 1 -picture 6", "010101", 6, {}},
        FlagCase{"--root -bogus -fast", "110101", 3, {"unknown option \"-bogus\", ignored"}},
        FlagCase{"--root fast -no-picture",
                 "010101",
                 3,
                 {"unknown option \"fast\", ignored", "unknown option \"-no-picture\", ignored"}},
        FlagCase{"--root -picture " + kPastLastPicture + " -fast",
                 "110101",
                 3,
                 {PictureComplaint("-picture")}},
        FlagCase{"--root -picture 0 -fast", "110101", 3, {PictureComplaint("-picture")}},
        FlagCase{"--root -picture -no-cycle", "010100", 3, {PictureComplaint("-picture")}},
        FlagCase{"--root -transparent --picture", "010111", 3, {PictureComplaint("--picture")}},
        FlagCase{"--root -picture 0x2", "010101", 3, {PictureComplaint("-picture")}},
        FlagCase{"--root --window-id -fast",
                 "110101",
                 3,
                 {"\"--window-id\" takes a window number, ignored"}},
        FlagCase{"--root -window-id 0 -no-cycle",
                 "010100",
                 3,
                 {"\"-window-id\" takes a window number, ignored"}},
        // Only a hosted run reads flags; the others keep the file's record whole.
        FlagCase{"/s -no-stars -picture 7", "010101", 3, {}}, FlagCase{"/c -fast", "010101", 3, {}},
        FlagCase{"-window-id -fast", "010101", 3, {}}, FlagCase{"window -fast", "010101", 3, {}}));

// The table's flags are the names of the options: each its own, none a prefix of "no-".
TEST(StartFlagsTest, EveryOptionHasAFlagOfItsOwn) {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const std::string flag = std::string("-") + kOptions[i].Flag;
    TStart start = StartFor("--root " + flag, std::nullopt);
    // Checks the other options too: they must stay nullopt, meaning "keep the file's value", which
    // differs from false. Two options sharing a flag would fail here.
    for (std::size_t j = 0; j < kOptionCount; ++j) {
      EXPECT_EQ(start.Options[j], i == j ? std::optional<bool>(true) : std::nullopt) << flag;
    }
    // The flag already starts with its dash, so "-no" joined to "-fast" makes "-no-fast".
    start = StartFor("--root -no" + flag, std::nullopt);
    EXPECT_EQ(start.Options[i], std::optional<bool>(false)) << flag;
  }
}

}  // namespace
