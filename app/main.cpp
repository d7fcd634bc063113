// The program's entry: "--help" and "--version" before anything needs a display, then one
// instance of the saver at a time, then the form and its loop.
#include "Earth01.h"
#include "app/program_info.h"
#include "app/run_mode.h"
#include "platform/window_system.h"
#include "platform/windows_services.h"
#include "setup/minimized_icon.h"

#include <cstdio>

int main(int argc, char** argv) {
  // Taken before Qt takes its own options (-reverse, -style, -display...) out of argv.
  SetCmdLine(argc, argv);
  if (const auto info = ProgramInfoFor(FirstArgument(CmdLine()))) {
    std::fputs(info->c_str(), stdout);
    return 0;
  }
  // The one start that cannot be made: no window system to show anything on.
  if (!WindowSystemReachable(argc, argv)) return 1;
  Application.Initialize(argc, argv);
  const bool another = PreviousInstanceRunning();
  if (another && ModeTraits(RunModeForArgument(FirstArgument(CmdLine()))).RunsAlone) return 0;
  Application.Title = "Kestrava";
  Application.SetIcon(TIcon::FromFile(kMainIconFile));
  Application.CreateForm(f_ScreenSaver);
  Application.Run();
  return 0;
}
