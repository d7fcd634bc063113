#include "app/run_mode.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(RunModeForArgument(FirstArgument(c.cmdLine)), c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, FirstArgumentTest,
    ::testing::Values(
        ArgumentCase{"/s", "/s", rmSaver}, ArgumentCase{"/c", "/c", rmSetup},
        ArgumentCase{"/S", "/S", rmWindow}, ArgumentCase{"-s", "-s", rmWindow},
        ArgumentCase{"/s:1", "/s:1", rmWindow}, ArgumentCase{"/c:123", "/c:123", rmWindow},
        ArgumentCase{"  \t/c", "/c", rmSetup}, ArgumentCase{"/c extra", "/c", rmSetup},
        ArgumentCase{"\x01\x1f/s\tmore", "/s", rmSaver}, ArgumentCase{"", "", rmWindow},
        ArgumentCase{"   ", "", rmWindow}, ArgumentCase{"/window", "/window", rmWindow}));

}  // namespace
