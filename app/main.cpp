// The program's entry: one instance of the saver at a time, then the form and its loop.
#include "Earth01.h"
#include "app/run_mode.h"
#include "platform/window_system.h"
#include "platform/windows_services.h"
#include "setup/minimized_icon.h"

int main(int argc, char** argv) {
  // Taken before Qt takes its own options (-reverse, -style, -display...) out of argv.
  SetCmdLine(argc, argv);
  // The one start that cannot be made: no window system to show anything on.
  if (!WindowSystemReachable(argc, argv)) return 1;
  Application.Initialize(argc, argv);
  if (PreviousInstanceRunning() && FirstArgument(CmdLine()) == "/s") return 0;
  Application.Title = "Kestrava";
  Application.SetIcon(TIcon::FromFile(kMainIconFile));
  Application.CreateForm(f_ScreenSaver);
  Application.Run();
  return 0;
}
