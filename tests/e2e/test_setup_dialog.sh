# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/c": the set-up dialog, centred, without minimize or maximize box and without
# "Save && Return"; "Save && Exit" and a close by the window manager both store the
# options and end the program.
source "$(dirname "$0")/lib.sh" "$@"

start_dialog() {
  start_kestrava /c
  wait_window "Kestrava Screen Saver"
  wait_for 5 eval 'geometry $WIN; [ "$W $H" = "326 369" ]' || fail "dialog client ${W}x$H"
}

note "the dialog's frame and place"
start_dialog
expect_centred "$WIN"
expect_actions "$WIN" -MAXIMIZE_HORZ -MAXIMIZE_VERT -RESIZE +CLOSE
expect_mwm "$WIN" -MINIMIZE -MAXIMIZE
[ "$(colours_in "$WIN" 195 75 110 33)" -eq 1 ] || fail "\"Save && Return\" shown in /c"
[ "$(colours_in "$WIN" 195 33 110 33)" -gt 1 ] || fail "\"Save && Exit\" not shown"
grep -q "Save & Exit" <<<"$(screen_text "$WIN")" || fail "no \"Save & Exit\" on the dialog"

note "the mouse over the dialog and a click where \"Save && Return\" would be do nothing"
click_at "$WIN" 250 91
xdotool mousemove_relative --sync 30 40
still_running 0.5 "a click on the dialog"
expect_settings "(no file)"

note "\"Save && Exit\" stores the defaults"
click_at "$WIN" 250 49
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"

note "a close by the window manager stores the options too"
write_settings "00 00 05 00 00 01 09 00 $(le16 -20) $(le16 -30) $(le16 400) $(le16 420)"
start_dialog
xdotool windowactivate --sync "$WIN" key alt+F4
expect_exit_code 0
# Booleans as 0 or 1, and no picture chosen stores picture 1; the window's fields kept.
expect_settings "00 00 01 00 00 01 01 00 $(le16 -20) $(le16 -30) $(le16 400) $(le16 420)"
finish
