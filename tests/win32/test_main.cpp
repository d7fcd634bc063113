// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The Win32 backend's tests run real, mostly hidden, windows under Wine, unmanaged as on
// Windows.
#include "app/program_info.h"
#include "platform/application.h"
#include "unmanaged_under_wine.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (const auto code = RunUnmanagedUnderWine()) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  SetProgramIdentity(ThisProgram());
  Application.Initialize(argc, argv);
  Application.Title = "Kestrava";
  return RUN_ALL_TESTS();
}
