// Unit and form tests run on Qt's offscreen platform unless told otherwise.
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

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietOffscreenNotes);
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  Application.Title = "Kestrava";
  return RUN_ALL_TESTS();
}
