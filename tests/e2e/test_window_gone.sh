# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A window destroyed by another program (XDestroyWindow, as a window manager's or a
# test's kill may do), or the program's client killed (xkill), ends the program as a
# close does: the settings are saved and the exit code is 0. A window brought back onto
# the screen comes with its whole title bar.
source "$(dirname "$0")/lib.sh" "$@"

# destroy_window WIN: another client destroys the window.
destroy_window() {
  python3 "$E2E_DIR/destroy_window.py" "$1" || fail "could not destroy window $1"
}

for mode in /s window; do
  note "$mode: its window destroyed, the program saves and ends"
  rm -f "$SETTINGS"
  if [ "$mode" = /s ]; then
    start_kestrava /s
    wait_window "Kestrava Screen Saver"
  else
    start_kestrava
    wait_window "Kestrava"
  fi
  destroy_window "$WIN"
  expect_exit_code 0
  [ -e "$SETTINGS" ] || fail "$mode: nothing saved when the window was destroyed"
done

note "/s: its client killed (xkill), the program saves and ends"
rm -f "$SETTINGS"
start_kestrava /s
wait_window "Kestrava Screen Saver"
xkill -id "$WIN" >/dev/null
expect_exit_code 0
[ -e "$SETTINGS" ] || fail "/s: nothing saved when its client was killed"

OPTIONS="00 01 00 00 00 01 01 00"
# A stored place whose title bar is out of reach brings all of it onto the screen; one
# whose title bar shows a row stays.
for c in "-1000 -1000|no" "-5 -30|no" "-20 -1|yes"; do
  IFS='|' read -r place kept <<<"$c"
  read -r left top <<<"$place"
  note "a stored place of $left,$top: kept $kept"
  write_settings "$OPTIONS $(le16 "$left") $(le16 "$top") $(le16 400) $(le16 420)"
  start_kestrava
  wait_window "Kestrava"
  geometry "$WIN"
  if [ "$kept" = yes ]; then
    [ "$FX $FY" = "$left $top" ] || fail "frame at $FX,$FY, not at $left,$top"
  else
    [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le "$SCREEN_W" ] && [ "$Y" -le "$SCREEN_H" ] ||
      fail "title bar at $FX,$FY ${FW}x$((Y - FY)), not on the screen"
  fi
  sleep 0.5
  xdotool windowactivate --sync "$WIN" key alt+F4
  expect_exit_code 0
  expect_settings "$OPTIONS $(le16 "$FX") $(le16 "$FY") $(le16 400) $(le16 420)"
done
finish
