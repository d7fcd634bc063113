// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The logic tests meet the services as the program does: after it has said who it is.
#include "app/program_info.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  SetProgramIdentity(ThisProgram());
  return RUN_ALL_TESTS();
}
