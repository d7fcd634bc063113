// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/program_info.h"

#include <gtest/gtest.h>

namespace {

// Gives ProgramInfoFor one first argument per case and checks that near misses and run mode
// switches get no answer.
struct InfoCase {
  const char* argument;
  const char* firstLine;  // null: the argument starts a run mode
  friend void PrintTo(const InfoCase& c, std::ostream* os) { *os << '"' << c.argument << '"'; }
};

class ProgramInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ProgramInfoTest, AnswersOnlyTheTwoExactArguments) {
  const InfoCase& c = GetParam();
  const auto info = ProgramInfoFor(c.argument);
  if (!c.firstLine) {
    // The streamed text is evaluated only when the check fails, so an empty info is not
    // dereferenced.
    EXPECT_FALSE(info) << *info;
    return;
  }
  // Must stop the test on failure, as the lines below dereference info.
  ASSERT_TRUE(info);
  // Compares the first line alone; without a newline find gives npos and substr takes the whole
  // text.
  EXPECT_EQ(info->substr(0, info->find('\n')), c.firstLine);
  EXPECT_EQ(info->back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    FirstArguments, ProgramInfoTest,
    ::testing::Values(InfoCase{"--help",
                               "Usage: kestrava [/s | /c | --root | -window-id ID | ARGUMENT]"},
                      InfoCase{"--version", "kestrava " KESTRAVA_TEST_VERSION},
                      InfoCase{"--HELP", nullptr}, InfoCase{"-h", nullptr},
                      InfoCase{"--help=all", nullptr}, InfoCase{"--vers", nullptr},
                      InfoCase{"-version", nullptr}, InfoCase{"/?", nullptr},
                      InfoCase{"/s", nullptr}, InfoCase{"/c", nullptr}, InfoCase{"", nullptr}));

}  // namespace
