#include "app/run_mode.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ArgumentCase {
  const char* cmdLine;
  const char* argument;
  TRunMode mode;
  friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << '"' << c.cmdLine << '"'; }
};

class FirstArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(FirstArgumentTest, PicksTheRunMode) {
  const ArgumentCase& c = GetParam();
  EXPECT_EQ(FirstArgument(c.cmdLine), c.argument);
  EXPECT_EQ(RunModeFor(c.cmdLine), c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, FirstArgumentTest,
    ::testing::Values(
        ArgumentCase{"/s", "/s", rmSaver}, ArgumentCase{"/c", "/c", rmSetup},
        ArgumentCase{"/S", "/S", rmWindow}, ArgumentCase{"-s", "-s", rmWindow},
        ArgumentCase{"/s:1", "/s:1", rmWindow}, ArgumentCase{"/c:123", "/c:123", rmWindow},
        ArgumentCase{"  \t/c", "/c", rmSetup}, ArgumentCase{"/c extra", "/c", rmSetup},
        ArgumentCase{"\x01\x1f/s\tmore", "/s", rmSaver}, ArgumentCase{"", "", rmWindow},
        ArgumentCase{"   ", "", rmWindow}, ArgumentCase{"/window", "/window", rmWindow},
        // A host's window: the two spellings of each, a number after the window argument.
        ArgumentCase{"--root", "--root", rmHosted}, ArgumentCase{"-root", "-root", rmHosted},
        ArgumentCase{" --root /s", "--root", rmHosted},
        ArgumentCase{"---root", "---root", rmWindow}, ArgumentCase{"--ROOT", "--ROOT", rmWindow},
        ArgumentCase{"root", "root", rmWindow},
        ArgumentCase{"-window-id 0x1a00003", "-window-id", rmHosted},
        ArgumentCase{"--window-id 4194307", "--window-id", rmHosted},
        ArgumentCase{"-window-id", "-window-id", rmWindow},
        ArgumentCase{"-window-id xyz", "-window-id", rmWindow},
        ArgumentCase{"/s -window-id 12", "/s", rmSaver}, ArgumentCase{"/c --root", "/c", rmSetup}));

struct NumberCase {
  const char* text;
  std::optional<TWindowId> number;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class WindowNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WindowNumberTest, ReadsDecimalAndHexOnly) {
  EXPECT_EQ(WindowNumber(GetParam().text), GetParam().number);
}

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

struct HostCase {
  const char* cmdLine;
  const char* xscreensaverWindow;
  std::optional<TWindowId> host;
  friend void PrintTo(const HostCase& c, std::ostream* os) { *os << '"' << c.cmdLine << '"'; }
};

class HostWindowTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostWindowTest, NamesTheWindowToDrawIn) {
  const HostCase& c = GetParam();
  EXPECT_EQ(HostWindowFor(c.cmdLine, c.xscreensaverWindow), c.host);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, HostWindowTest,
                         ::testing::Values(HostCase{"--root", "0x2000005", 0x2000005},
                                           HostCase{"-root", "33554437", 33554437},
                                           HostCase{"--root", nullptr, kRootWindow},
                                           HostCase{"--root", "", kRootWindow},
                                           HostCase{"--root", "window", kRootWindow},
                                           HostCase{"-window-id 0x2000005", "0x99", 0x2000005},
                                           HostCase{"--window-id\t77 more", nullptr, 77},
                                           HostCase{"-window-id", "0x99", std::nullopt},
                                           HostCase{"-window-id 0", nullptr, std::nullopt},
                                           HostCase{"/s", "0x99", std::nullopt},
                                           HostCase{"", "0x99", std::nullopt}));

}  // namespace
