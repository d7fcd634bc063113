# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" under Wine: the disc and the stars over the whole screen, a second "/s" that ends
# at once, and a typed key that ends the saver with exit code 0 and the default settings
# written to %APPDATA%\Kestrava\M_EARTH.DAT; then another program that takes the
# activation from a saver ends it in the same way.
source "$(dirname "$0")/e2e_lib.sh" "$@"

# The screen in cells of 32 x 32 pixels: the disc lights many cells well, each star only
# a few pixels of a cell, away from the disc.
disc_and_stars() {
  import -silent -window root -depth 8 "$WORK/screen.ppm"
  python3 "$(dirname "$0")/screen_cells.py" disc-and-stars "$WORK/screen.ppm"
}

start_kestrava /s
wait_window "Kestrava Screen Saver" "$WINE_START"
SAVER=$WIN
SAVER_PID=$KPID
wait_geometry "$SAVER" 0 0 "$SCREEN_W" "$SCREEN_H"
wait_for 10 eval 'read -r disc stars < <(disc_and_stars) && [ "$disc" -ge 8 ] && [ "$stars" -ge 30 ]' ||
  true
read -r disc stars < <(disc_and_stars)
note "the screen shows $disc cells of the disc and $stars of stars"
[ "$disc" -ge 8 ] || fail_later "no disc on the screen ($disc cells)"
[ "$stars" -ge 30 ] || fail_later "no star field on the screen ($stars cells)"

note "a second /s ends at once and shows nothing"
start_kestrava /s
expect_exit_code 0 "$WINE_START"
[ -z "$(windows_named "Kestrava Screen Saver")" ] || fail "the second saver showed a window"
[ ! -e "$SETTINGS" ] || fail "the second saver wrote the settings"

note "a typed key ends the first"
KPID=$SAVER_PID
still_running 0 "the second saver"
xdotool windowfocus --sync "$SAVER"
xdotool type x
expect_exit_code 0 10
expect_settings "$DEFAULT_SETTINGS"

note "a program started behind the saver takes the activation: the saver ends"
rm -f "$SETTINGS"
start_kestrava /s
wait_window "Kestrava Screen Saver" "$WINE_START"
# Wine starts Notepad in a process of its own, which ends with the test's Wine.
wine notepad >"$WORK/notepad.log" 2>&1 &
PIDS=("$!" "${PIDS[@]}")
wait_for "$WINE_START" xdotool search --onlyvisible --name '^Untitled - Notepad$' ||
  fail "Notepad showed no window: $(cat "$WORK/notepad.log")"
expect_exit_code 0 10
expect_settings "$DEFAULT_SETTINGS"
finish
