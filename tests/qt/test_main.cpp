// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// Unit and form tests run on Qt's offscreen platform unless told otherwise.
#include "app/program_info.h"
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// The offscreen platform says so each time a window is raised or sized; that is no news.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (type != QtDebugMsg) fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

#ifdef KESTRAVA_LSAN_SUPPRESSIONS
// Read by LeakSanitizer before main, also when the tests are only listed.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" KESTRAVA_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietOffscreenNotes);
  ::testing::InitGoogleTest(&argc, argv);
  SetProgramIdentity(ThisProgram());
  Application.Initialize(argc, argv);
  Application.Title = "Kestrava";
  return RUN_ALL_TESTS();
}
