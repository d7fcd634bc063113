// The program's entry: "--help" and "--version" before anything needs a display, then one
// instance of the saver at a time, the host's window for a hosted run, then the form and
// its loop.
#include "Earth01.h"
#include "app/program_info.h"
#include "app/run_mode.h"
#include "platform/host_window.h"
#include "platform/window_system.h"
#include "platform/windows_services.h"
#include "setup/minimized_icon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  // Taken before Qt takes its own options (-reverse, -style, -display...) out of argv.
  SetCmdLine(argc, argv);
  if (const auto info = ProgramInfoFor(FirstArgument(CmdLine()))) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  // The starts that cannot be made: no window system to show anything on, and below, no
  // host window to draw in.
  if (!WindowSystemReachable(argc, argv)) return 1;
  Application.Initialize(argc, argv);
  const TModeTraits mode = ModeTraits(RunModeFor(CmdLine()));
  if (mode.CountsAsInstance) {
    const bool another = PreviousInstanceRunning();
    if (another && mode.RunsAlone) return 0;
  }
  if (mode.DrawsInHost &&
      !HostIn(HostWindowFor(CmdLine(), std::getenv("XSCREENSAVER_WINDOW")).value_or(kRootWindow))) {
    return 1;
  }
  Application.Title = "Kestrava";
  Application.SetIcon(TIcon::FromFile(kMainIconFile));
  Application.CreateForm(f_ScreenSaver);
  Application.Run();
  return 0;
}
