# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The setup dialog under Wine, as Windows' screen-saver settings start it ("/c:HWND"),
# driven by the keyboard: Space ticks "Move Faster", which has the focus first, five Tabs
# reach "Save & Exit", and Enter saves and ends the program.
source "$(dirname "$0")/e2e_lib.sh" "$@"

start_kestrava /c:65562
wait_window "Kestrava Screen Saver" "$WINE_START"
wait_for 5 eval 'geometry $WIN; [ "$W $H" = "326 369" ]' || fail "dialog client ${W}x$H"
expect_centred "$WIN"
xdotool windowfocus --sync "$WIN"
xdotool key space
xdotool key Tab Tab Tab Tab Tab
xdotool key Return
expect_exit_code 0 10
expect_settings "01 01 00 00 00 01 01 00 32 00 32 00 60 00 96 00"
finish
