# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Window mode: the window opens at the stored place and client size with a minimize
# box and no maximize box, ignores keys and the mouse, and a left click stores its
# place and size and shows the dialog, whose "Save && Return" brings it back.
source "$(dirname "$0")/lib.sh" "$@"

# UseColors 2 reads as on; only a save from the dialog writes it as 1.
OPTIONS="00 01 02 00 00 01 01 00"
write_settings "$OPTIONS $(le16 120) $(le16 90) $(le16 400) $(le16 420)"

start_kestrava
wait_window "Kestrava"
WINDOW=$WIN
geometry "$WINDOW"
[ "$FX $FY $W $H" = "120 90 400 420" ] ||
  fail "frame at $FX,$FY with client ${W}x$H, expected 120,90 with 400x420"
[ "$FW $FH" != "$W $H" ] || fail "the window has no frame"
expect_actions "$WINDOW" +MINIMIZE +RESIZE
expect_mwm "$WINDOW" +MINIMIZE -MAXIMIZE +RESIZE

note "keys and mouse movements do nothing"
xdotool windowactivate --sync "$WINDOW"
xdotool type "a 7"
xdotool key Return Escape BackSpace
geometry "$WINDOW"
xdotool mousemove --sync $((X + 50)) $((Y + 60)) mousemove_relative --sync 5 5
still_running 0.5 "keys and mouse movements"
[ "$(windows_named Kestrava)" = "$WINDOW" ] || fail "another window appeared"
expect_settings "$OPTIONS $(le16 120) $(le16 90) $(le16 400) $(le16 420)"

note "a click stores the window's present place and size and shows the dialog"
xdotool windowmove --sync "$WINDOW" 160 130
xdotool windowsize --sync "$WINDOW" 410 430
sleep 0.3
geometry "$WINDOW"
PLACE="$(le16 "$FX") $(le16 "$FY") $(le16 "$W") $(le16 "$H")"
WX=$X WY=$Y WW=$W WH=$H
[ "$W $H" = "410 430" ] || fail "the window was not resized: ${W}x$H"
click_at "$WINDOW" 100 100
wait_window "Kestrava"
DIALOG=$WIN
wait_for 5 eval 'geometry $DIALOG; [ "$W $H" = "326 369" ]' || fail "dialog client ${W}x$H"
expect_settings "$OPTIONS $PLACE"
expect_centred "$DIALOG"
expect_actions "$DIALOG" -MAXIMIZE -RESIZE
expect_mwm "$DIALOG" -MINIMIZE -MAXIMIZE
[ "$(colours_in "$DIALOG" 195 75 110 33)" -gt 1 ] || fail "\"Save && Return\" not shown"

note "the mouse over the dialog does nothing"
geometry "$DIALOG"
xdotool mousemove --sync $((X + 10)) $((Y + 300)) mousemove_relative --sync 20 10
still_running 0.5 "a mouse movement over the dialog"

note "\"Save && Return\" stores the options and brings the window back"
click_at "$DIALOG" 250 91
wait_for 5 eval 'geometry $DIALOG; [ "$X $Y $W $H" = "$WX $WY $WW $WH" ]' ||
  fail "window back at $X,$Y size ${W}x$H, expected $WX,$WY size ${WW}x$WH"
expect_settings "00 01 01 00 00 01 01 00 $PLACE"
expect_actions "$DIALOG" +MINIMIZE +RESIZE

note "closing the window stores its place and ends the program"
# The program learns its new frame a moment after the window is back; a close before
# that would store the client area's corner.
sleep 0.5
xdotool windowactivate --sync "$DIALOG" key alt+F4
expect_exit_code 0
expect_settings "00 01 01 00 00 01 01 00 $PLACE"

note "a stored place off every screen brings its title bar onto it; a save stores where it is"
write_settings "$OPTIONS $(le16 32767) $(le16 32767) $(le16 400) $(le16 420)"
start_kestrava
wait_window "Kestrava"
geometry "$WIN"
[ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le "$SCREEN_W" ] && [ "$Y" -le "$SCREEN_H" ] ||
  fail "title bar at $FX,$FY ${FW}x$((Y - FY)), not on the screen"
expect_settings "$OPTIONS $(le16 32767) $(le16 32767) $(le16 400) $(le16 420)"
sleep 0.5
xdotool windowactivate --sync "$WIN" key alt+F4
expect_exit_code 0
expect_settings "$OPTIONS $(le16 "$FX") $(le16 "$FY") $(le16 400) $(le16 420)"
finish
