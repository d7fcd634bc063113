// The program's entry: one instance of the saver at a time, then the form and its loop.
#include "Earth01.h"
#include "app/run_mode.h"
#include "platform/windows_services.h"
#include "setup/minimized_icon.h"

int main(int argc, char** argv) {
  Application.Initialize(argc, argv);
  SetCmdLine(argc, argv);
  const bool another = PreviousInstanceRunning();
  if (another && ModeTraits(RunModeForArgument(FirstArgument(CmdLine()))).RunsAlone) return 0;
  Application.Title = "Kestrava";
  Application.SetIcon(TIcon::FromFile(kMainIconFile));
  Application.CreateForm(f_ScreenSaver);
  Application.Run();
  return 0;
}
