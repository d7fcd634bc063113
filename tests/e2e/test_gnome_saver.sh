# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" on a headless GNOME session (gnome-session and its shell): one full-screen window
# with the focus, the animation drawn on the monitor, and a key typed on the session's
# keyboard ends it with exit code 0. The session manager tells of a player's inhibit of
# idleness while the player holds it, and no longer once it is gone.
source "$(dirname "$0")/gnome.sh" "$1" 1024x768
start_gnome session

rm -f "$SETTINGS"
start_kestrava /s
wait_gnome_window "Kestrava Screen Saver"
[ "$WW $WH $WFOCUS" = "1024 768 1" ] || fail "the saver is not focused full screen: $WW x $WH, focus $WFOCUS"
wait_for 10 eval 'shot "$WORK/saver.ppm" && shows_animation 30 "$WORK/saver.ppm"' ||
  fail "the monitor shows no animation: $L, $STARS stars, $STRAY stray pixels"
type_keys 30
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"

[ "$(session_call IsInhibited 8)" = "(false,)" ] || fail "idleness is inhibited before any player"
start_inhibit 8
[ "$(session_call IsInhibited 8)" = "(true,)" ] || fail "the player's inhibit is not seen"
kill "$INHIBIT_PID"
wait_for 5 eval '[ "$(session_call IsInhibited 8)" = "(false,)" ]' ||
  fail "the inhibit outlives its player"
