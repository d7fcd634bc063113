// The Win32 backend's tests run real, mostly hidden, windows under Wine.
#include "app/program_info.h"
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  SetProgramIdentity(ThisProgram());
  Application.Initialize(argc, argv);
  Application.Title = "Kestrava";
  return RUN_ALL_TESTS();
}
