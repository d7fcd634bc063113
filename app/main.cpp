// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

// The program's entry: the command line read once into the start record, "--help" and
// "--version" before anything needs a display, then one instance of the saver at a time,
// the host's window for a hosted run or the owner of the setup, then the form and its loop.
#include "Earth01.h"
#include "app/idle_watcher.h"
#include "app/program_info.h"
#include "app/run_mode.h"
#include "platform/host_window.h"
#include "platform/window_system.h"
#include "platform/windows_services.h"
#include "setup/minimized_icon.h"

#include <cstdio>

int main(int argc, char** argv) {
  SetProgramIdentity(ThisProgram());
  // Taken before Qt takes its own options (-reverse, -style, -display...) out of argv.
  SetStart(StartFor(CommandLine(argc, argv), EnvironmentVariable("XSCREENSAVER_WINDOW")));
  const TStart& start = Start();
  if (const auto info = ProgramInfoFor(start.Argument)) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  for (const std::string& complaint : start.Complaints) {
    std::fprintf(stderr, "%s: %s\n", ThisProgram().Name.c_str(), complaint.c_str());
  }
  const TModeTraits mode = ModeTraits(start.Mode);
  if (mode.WatchesIdle) return WatchIdle(argc, argv, start.IdleMilliseconds);
  // The starts that cannot be made: no window system to show anything on, and below, no
  // host window to draw in.
  if (!WindowSystemReachable(argc, argv, mode.DrawsInHost)) return 1;
  Application.Initialize(argc, argv);
  if (mode.CountsAsInstance) {
    const bool another = PreviousInstanceRunning();
    if (another && mode.RunsAlone) return 0;
  }
  if (mode.DrawsInHost && !HostIn(*start.Host)) return 1;
  if (start.Owner) OwnBy(*start.Owner);
  Application.Title = "Kestrava";
  Application.SetIcon(TIcon::FromFile(kMainIconFile));
  Application.CreateForm(f_ScreenSaver);
  Application.Run();
  return 0;
}
