// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "app/program_info.h"

#include "app/run_mode.h"
#include "app/settings_file.h"
#include "setup/options.h"

namespace {

// The hosted run's flags, from the option table and the valued flags'.
std::string FlagsText() {
  // The second line holds 12 spaces, not 13, because each flag brings its own leading space and so
  // lines up with the text above.
  std::string text =
      "             after either, flags set the options for that run only:\n"
      "            ";
  // Taken from the table, so an option added to kOptions appears in the help without a change
  // here.
  for (const TOption& option : kOptions) text += std::string(" -") + option.Flag;
  text += ",\n             each also as -no-NAME";
  // Each valued flag gets its own ", and" with its range, so limits of 1 and 7 end in "(1 to 7)".
  for (const TValuedFlag& flag : kValuedFlags) {
    text += ", and -" + std::string(flag.Name) + " " + std::string(flag.Value) + " (" +
            std::to_string(flag.Low) + " to " + std::to_string(flag.High) + ")";
  }
  // The closing newline lets the --idle entry that HelpText adds next start on its own line.
  return text + "\n";
}

// Builds the help around FlagsText and kSettingsFile; the std::string in front is needed because
// two plain literals cannot be joined with +. Descriptions start after 13 columns, which FlagsText
// matches. The 10 minutes under --idle are typed by hand and have to follow
// kDefaultIdleMilliseconds.
std::string HelpText() {
  return std::string(
             "Usage: kestrava [/s | /c | --root | -window-id ID | ARGUMENT]\n"
             "A screen saver: a disc-cut photograph of a classic home computer bounces over\n"
             "twinkling stars.\n"
             "\n"
             "  /s         blank the screen and run the saver; a typed character or a\n"
             "             moved mouse ends it\n"
             "  /c         open the setup dialog\n"
             "  --root, -root\n"
             "             draw the saver in the window that $XSCREENSAVER_WINDOW names\n"
             "             (decimal or 0x hex), else on the screen's root window, as\n"
             "             XScreenSaver runs it; SIGTERM ends it\n"
             "  -window-id ID, --window-id ID\n"
             "             draw the saver in window ID (decimal or 0x hex);\n") +
         FlagsText() +
         "  --idle [MINUTES]\n"
         "             no window: run the saver (/s) each time the session has been idle\n"
         "             for MINUTES (a decimal, 10 unless given); SIGTERM ends both\n"
         "  ARGUMENT   anything else, or nothing: run the animation in a window;\n"
         "             a click in it opens the dialog\n"
         "      --help     display this help and exit\n"
         "      --version  output version information and exit\n"
         "\n"
         "Only the first argument counts, compared exactly: \"/S\" or \"-s\" runs the\n"
         "window, and so does -window-id without a window number. The settings are the\n"
         "16-byte file $XDG_CONFIG_HOME/kestrava/" +
         kSettingsFile +
         "\n"
         "(or ~/.config/kestrava/" +
         kSettingsFile +
         "\n"
         "when XDG_CONFIG_HOME is unset or not an absolute path).\n"
         "\n"
         "To start it when the session is idle, on GNOME, KDE Plasma, sway and X11:\n"
         "  kestrava --idle 10\n"
         "or swayidle timeout 600 'kestrava /s' on Wayland compositors, XScreenSaver\n"
         "(which runs --root) or MATE's screen saver on X11.\n"
         "See kestrava(6) for the settings file byte by byte, for each desktop's way of\n"
         "starting it, and for what Wayland does not allow.\n";
}

std::string VersionText() {
  // KESTRAVA_VERSION has to be a quoted string literal, since it is joined to its neighbours at
  // compile time.
  return "kestrava " KESTRAVA_VERSION
         "\n"
         "Copyright (C) 2026 the Kestrava team.\n";
}

}  // namespace

// Depends on the order of kInfoArguments, help first and version second; swapping them there would
// swap the answers. The match is exact, so "--HELP" gives none and main goes on to start a mode.
// main prints a returned text to stdout and exits with 0 before it looks for a window system.
std::optional<std::string> ProgramInfoFor(std::string_view argument) {
  if (argument == kInfoArguments[0]) return HelpText();
  if (argument == kInfoArguments[1]) return VersionText();
  return std::nullopt;
}

// main passes this to SetProgramIdentity before anything else, and its Name starts the complaints
// about the command line. The two branches share the first string and differ in the other two.
TProgramIdentity ThisProgram() {
#ifdef _WIN32
  return {"kestrava", "Kestrava", "Kestrava.Instance"};
#else
  return {"kestrava", "kestrava", "kestrava.lock"};
#endif
}
